// The History dialog and the Restore Backup dialog.

#include "history/history_controls.h"
#include "history/restore_controls.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

void AddHistoryTemplates(platform::ResourceSet& set) {
  platform::DialogTemplate dialog = Dialog("HISTORY", "History", 10, 10, 300, 170);
  dialog.controls = {
      LeftText(kHistoryNote, "", 6, 6, 288, 8),
      Control(kHistoryList, "LISTBOX", "", WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 6, 18,
              288, 116),
      BorButton(kHistoryUndoToHere, "&Undo to here", BS_PUSHBUTTON | WS_TABSTOP, 84, 142, 52, 20),
      BorButton(IDCANCEL, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 184, 142, 32, 20),
  };
  set.dialogs.push_back(dialog);

  platform::DialogTemplate restore = Dialog("RESTORE", "Restore Backup", 10, 10, 340, 170);
  restore.controls = {
      LeftText(kRestoreNote, "", 6, 6, 328, 8),
      Control(kRestoreList, "LISTBOX", "", WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 6, 18,
              328, 116),
      BorButton(kRestoreChosen, "&Restore", BS_PUSHBUTTON | WS_TABSTOP, 104, 142, 40, 20),
      BorButton(IDCANCEL, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 204, 142, 32, 20),
  };
  set.dialogs.push_back(restore);
}

}  // namespace resources
