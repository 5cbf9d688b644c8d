#pragma once
// The Edit menu's Undo and Redo: what they name, whether they are gray, and
// what they do when chosen from the main window.

#include "platform/win/windows.h"

namespace history {

// Names the operation Undo and Redo would take ("&Undo Deposit of 12/22/26
// in !abc.dbf"), gray when there is none.
void ShowEditItems(HWND mainWindow);
// Undo (Redo) the last operation; a refusal or a failure is told the user.
void UndoFromMenu(HWND mainWindow);
void RedoFromMenu(HWND mainWindow);

}  // namespace history
