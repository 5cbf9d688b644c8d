#pragma once
// The History dialog (template HISTORY, Edit/History...): the operations
// Undo can reach, newest first, each with its day, what it was and the file
// the user knows it by; "Undo to here" undoes them one by one, the newest
// first, down to the chosen one, after a confirmation. Each undo is a user
// operation of its own: one refused or failed stops the rest, and says so.

#include <string>
#include <vector>

#include "platform/owl/owl.h"

namespace history {

// A row of the list: "12/22/26  Deposit of 12/22/26 in !abc.dbf  (!abc.dbf)".
struct HistoryRow {
  std::string text;
  std::string what;
};
// The rows of the books in the current folder, newest first; empty when
// the history is unreadable or unsound.
std::vector<HistoryRow> HistoryRows();

}  // namespace history

class THistoryDialog : public TDialog {
 public:
  THistoryDialog(TWindowsObject* parent, LPCSTR resourceName);
  void SetupWindow() override;
  void Cancel(RTMessage msg) override;

 private:
  void UndoToHere(RTMessage msg);
  void Show();

  std::vector<history::HistoryRow> rows_;
};
