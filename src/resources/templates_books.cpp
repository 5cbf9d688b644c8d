// The Check Books dialog.

#include "books/check_books_controls.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

platform::DialogTemplate CheckBooksTemplate() {
  platform::DialogTemplate check = Dialog("CHECKBOOKS", "Check Books", 10, 10, 300, 170);
  check.controls = {
      LeftText(kCheckSummary, "", 6, 6, 288, 8),
      Control(kCheckFindings, "LISTBOX", "", WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 6,
              18, 288, 116),
      BorButton(kCheckRepair, "&Repair", BS_PUSHBUTTON | WS_TABSTOP, 84, 142, 32, 20),
      BorButton(IDCANCEL, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 184, 142, 32, 20),
  };
  return check;
}

}  // namespace

void AddBooksTemplates(platform::ResourceSet& set) {
  set.dialogs.push_back(CheckBooksTemplate());
}

}  // namespace resources
