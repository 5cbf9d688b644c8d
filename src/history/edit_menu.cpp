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
  const NextSteps next = ReadNextSteps();
  ModifyMenu(menu, kUndoItem, MF_BYCOMMAND | MF_STRING | (next.canUndo ? 0 : MF_GRAYED), kUndoItem,
             UndoItemText(next.canUndo ? &next.undo : nullptr).c_str());
  ModifyMenu(menu, kRedoItem, MF_BYCOMMAND | MF_STRING | (next.canRedo ? 0 : MF_GRAYED), kRedoItem,
             RedoItemText(next.canRedo ? &next.redo : nullptr).c_str());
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
