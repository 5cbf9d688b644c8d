#include "history/edit_menu.h"

#include "history/history_state.h"
#include "history/history_step.h"
#include "platform/bwcc/bwcc.h"

namespace history {
namespace {

// The command ids of the items (the menu's own, app/app_ids.h).
constexpr UINT kUndoItem = 140;
constexpr UINT kRedoItem = 141;

void Tell(HWND owner, const StepOutcome& outcome, bool undo) {
  if (outcome.result == StepResult::kDone) return;
  const std::string text = StepMessage(outcome, undo);
  MessageBeep(0);
  const bool failed = outcome.result == StepResult::kFailed;
  BWCCMessageBox(owner, text.c_str(),
                 failed ? "ERROR:  WRITE FAILED" : (undo ? "CANNOT UNDO" : "CANNOT REDO"),
                 failed ? MB_ICONHAND : MB_ICONEXCLAMATION);
}

}  // namespace

void ShowEditItems(HWND mainWindow) {
  HMENU menu = GetMenu(mainWindow);
  if (menu == nullptr) return;
  const HistoryContents contents = ReadHistory();
  const HistoryState state = StateOf(contents.entries);
  ModifyMenu(menu, kUndoItem, MF_BYCOMMAND | MF_STRING | (state.done.empty() ? MF_GRAYED : 0),
             kUndoItem, UndoItemText(state).c_str());
  ModifyMenu(menu, kRedoItem, MF_BYCOMMAND | MF_STRING | (state.undone.empty() ? MF_GRAYED : 0),
             kRedoItem, RedoItemText(state).c_str());
}

void UndoFromMenu(HWND mainWindow) {
  Tell(mainWindow, UndoLastOperation(), true);
  ShowEditItems(mainWindow);
}

void RedoFromMenu(HWND mainWindow) {
  Tell(mainWindow, RedoNextOperation(), false);
  ShowEditItems(mainWindow);
}

}  // namespace history
