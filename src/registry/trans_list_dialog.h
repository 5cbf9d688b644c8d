#pragma once
#include "platform/owl/owl.h"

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
  // Runs the transaction form in the current mode, then rebuilds the list
  // (the registry closes when it cannot).
  void RunTransForm();
  // Edit mode for the caret row, when the registry has one.
  void EditCaretRow();
  bool HasRows();

  TListBox* TransList;
  bool pairOpen_ = false;  // the transaction pair is open
  bool ready_ = false;     // ... and the fund's master record was found
};
