#pragma once
#include <cstddef>

#include "platform/owl/owl.h"
#include "registry/listed_entries.h"

struct StoredEntry;

// The registry of one fund (template TRANSLIST).
class TTransListDialog : public TDialog {
 public:
  TTransListDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TTransListDialog() override;
  void SetupWindow() override;

 private:
  void HandleTransList(RTMessage msg);
  void AddTrans(RTMessage msg);
  void EditTrans(RTMessage msg);
  void DeleteTrans(RTMessage msg);
  void EditNav(RTMessage msg);
  void NavTrace(RTMessage msg);
  void Cancel(RTMessage msg) override;

  // Opens the fund's files and finds its master record; false (with the
  // user told) when the registry cannot work on this fund.
  bool OpenFund();
  // Fills the list of transactions from the transaction index, summing the totals when asked.
  // False (the list emptied, the user told) when the index is damaged.
  bool FillTransList(bool sumTotals);
  // Runs the transaction form in the current mode, then shows the list as
  // the index now lists it (the registry closes when it cannot). `caret` is
  // the row an edit is of.
  void RunTransForm(int caret = 0);
  // Shows the transaction the form stored in place: the edited row goes,
  // and the transaction's row comes in where its index entry now lists it.
  // False, with the list as it was or emptied, when the list does not stand
  // for the entries expected: it is then filled anew.
  bool TakeStoredEntry(const StoredEntry& stored, int caret);
  // Edit mode for the caret row, when the registry has one.
  void EditCaretRow();
  bool HasRows();

  TListBox* TransList;
  ListedEntries listed_;   // the index entry of each row
  bool pairOpen_ = false;  // the transaction pair is open
  bool ready_ = false;     // ... and the fund's master record was found
};
