// The fund summary list, the new-fund dialog and the NAV entry.

#include "data/window_ids.h"
#include "funds/funds_ids.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

platform::DialogTemplate FundListTemplate() {
  platform::DialogTemplate list =
      Dialog("FUNDLIST", "Current Available Mutual Funds", 12, 29, 291, 154);
  list.controls = {
      BorButton(IDCANCEL, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 230, 124, 32, 20),
      Control(kFundList, "LISTBOX", "", LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
              9, 19, 272, 97),
      BorButton(kFundAddButton, "&Add", BS_PUSHBUTTON | WS_TABSTOP, 29, 124, 32, 20),
      BorButton(kFundNavButton, "&NAV", BS_PUSHBUTTON | WS_TABSTOP, 96, 124, 32, 20),
      BorButton(kFundDeleteButton, "&Delete", BS_PUSHBUTTON | WS_TABSTOP, 163, 124, 32, 20),
      LeftText(-1, "Name", 14, 7, 24, 8),
      LeftText(-1, "NAV", 93, 7, 16, 8),
      LeftText(-1, "Shares", 164, 7, 25, 8),
      RightText(-1, "Value", 247, 7, 24, 8),
      GroupShade(kFundColumnShade, "", 9, 6, 272, 10),
  };
  return list;
}

platform::DialogTemplate NewFundTemplate() {
  platform::DialogTemplate fund = Dialog("NEWFUND", "Create New Fund", 18, 18, 142, 92);
  fund.controls = {
      Edit(kFundNameEdit, 28, 30, 86, 12),
      GroupShade(kFundNameShade, "", 18, 14, 105, 46),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 24, 68, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 85, 68, 32, 20),
      LeftText(-1, "Enter New Fund Name..", 28, 19, 84, 8),
  };
  return fund;
}

platform::DialogTemplate NewNavTemplate() {
  platform::DialogTemplate nav = Dialog("NEWNAV", "Enter New NAV", 18, 18, 142, 92);
  nav.controls = {
      LeftText(-1, "$", 15, 22, 5, 8),
      Edit(kNewNavEdit, 30, 21, 97, 12),
      BorButton(IDOK, "Button", BS_PUSHBUTTON | WS_TABSTOP, 21, 59, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 89, 59, 32, 20),
  };
  return nav;
}

}  // namespace

void AddFundTemplates(platform::ResourceSet& set) {
  set.dialogs.push_back(FundListTemplate());
  set.dialogs.push_back(NewFundTemplate());
  set.dialogs.push_back(NewNavTemplate());
}

}  // namespace resources
