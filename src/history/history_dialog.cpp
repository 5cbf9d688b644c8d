#include "history/history_dialog.h"

#include "history/history_controls.h"
#include "history/history_state.h"
#include "history/history_step.h"
#include "platform/bwcc/bwcc.h"

namespace history {

namespace {

// "2026-12-22" as the program writes dates: "12/22/26".
std::string ShortDate(const std::string& iso) {
  if (iso.size() != 10) return iso;
  return iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(2, 2);
}

}  // namespace

std::vector<HistoryRow> HistoryRows() {
  bool readable = true, sound = true;
  const HistoryContents contents = ReadHistory(&readable);
  const HistoryState state = StateOf(contents, &sound);
  std::vector<HistoryRow> rows;
  if (!readable || !sound) return rows;
  for (auto at = state.done.rbegin(); at != state.done.rend(); ++at) {
    const HistoryEntry& entry = **at;
    rows.push_back(
        {ShortDate(entry.date) + "  " + entry.what + "  (" + entry.file + ")", entry.what});
  }
  return rows;
}

}  // namespace history

THistoryDialog::THistoryDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kHistoryUndoToHere, &THistoryDialog::UndoToHere);
}

void THistoryDialog::SetupWindow() {
  TDialog::SetupWindow();
  Show();
}

void THistoryDialog::Show() {
  rows_ = history::HistoryRows();
  SendDlgItemMessage(HWindow, kHistoryList, LB_RESETCONTENT, 0, 0);
  for (const history::HistoryRow& row : rows_)
    SendDlgItemMessage(HWindow, kHistoryList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(row.text.c_str()));
  const std::string note = rows_.empty() ? std::string("There is nothing to undo.")
                                         : std::to_string(rows_.size()) +
                                               (rows_.size() == 1 ? " operation" : " operations") +
                                               " can be undone, the newest first.";
  SetDlgItemText(HWindow, kHistoryNote, note.c_str());
  if (!rows_.empty()) SendDlgItemMessage(HWindow, kHistoryList, LB_SETCURSEL, 0, 0);
}

void THistoryDialog::UndoToHere(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  const LRESULT chosen = SendDlgItemMessage(HWindow, kHistoryList, LB_GETCURSEL, 0, 0);
  if (chosen < 0 || static_cast<size_t>(chosen) >= rows_.size()) {
    MessageBeep(0);
    BWCCMessageBox(HWindow, "Choose the oldest operation to undo first.", "History",
                   MB_OK | MB_ICONASTERISK);
    return;
  }
  const size_t count = static_cast<size_t>(chosen) + 1;
  const std::string ask = count == 1 ? "Undo " + rows_[0].what + "?"
                                     : "Undo the last " + std::to_string(count) +
                                           " operations, down to " + rows_[count - 1].what + "?";
  MessageBeep(0);
  if (BWCCMessageBox(HWindow, ask.c_str(), "History", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  size_t undone = 0;
  history::StepOutcome outcome;
  while (undone < count) {
    outcome = history::UndoLastOperation();
    if (outcome.result != history::StepResult::kDone) break;
    ++undone;
  }
  SetCursor(previous);
  if (undone < count) {
    std::string text = history::StepMessage(outcome, true);
    if (undone > 0)
      text = std::to_string(undone) + " of the " + std::to_string(count) +
             " operations were undone.\n" + text;
    MessageBeep(0);
    const bool failed = outcome.result == history::StepResult::kFailed;
    BWCCMessageBox(HWindow, text.c_str(), failed ? "ERROR:  WRITE FAILED" : "CANNOT UNDO",
                   failed ? MB_ICONHAND : MB_ICONEXCLAMATION);
  }
  Show();
}

void THistoryDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi == BN_CLICKED) TDialog::Cancel(msg);
}
