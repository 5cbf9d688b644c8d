// The file-open dialog of File/Open and Reports/Registry (template 32512).

#include "data/file_open_ids.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

void AddFileOpenTemplate(platform::ResourceSet& set) {
  platform::DialogTemplate open =
      Dialog(platform::ResourceNumber(kFileOpenTemplate), "File Open", 20, 20, 186, 132);
  open.controls = {
      LeftText(-1, "File &name:", 8, 8, 40, 8),
      Control(kFileNameEdit, "EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 6,
              128, 12),
      LeftText(-1, "Directory:", 8, 24, 40, 8),
      LeftText(kFileFolderText, "", 50, 24, 128, 8),
      LeftText(-1, "&Files:", 8, 38, 64, 8),
      Control(kFileList, "LISTBOX", "", LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
              8, 48, 64, 78),
      LeftText(-1, "&Directories:", 80, 38, 56, 8),
      Control(kFolderList, "LISTBOX", "",
              LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 80, 48, 56, 78),
      Control(IDOK, "BUTTON", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 144, 48, 34, 20),
      Control(IDCANCEL, "BUTTON", "&Cancel", BS_PUSHBUTTON | WS_TABSTOP, 144, 76, 34, 20),
  };
  set.dialogs.push_back(open);
}

}  // namespace resources
