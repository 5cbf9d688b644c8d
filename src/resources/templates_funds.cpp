// The fund summary list, the new-fund dialog, the NAV entry and the fund
// details.

#include "data/window_ids.h"
#include "funds/funds_ids.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// The list is wider than the rows of the master record's columns by a
// column of 34 characters for the funds' full names and tickers, which
// starts two characters after the values (4 units a character).
constexpr int kNameColumnWidth = 136;

platform::DialogTemplate FundListTemplate() {
  platform::DialogTemplate list =
      Dialog("FUNDLIST", "Current Available Mutual Funds", 12, 29, 291 + kNameColumnWidth, 154);
  list.controls = {
      BorButton(IDCANCEL, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 230, 124, 32, 20),
      Control(kFundList, "LISTBOX", "", LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
              9, 19, 272 + kNameColumnWidth, 97),
      BorButton(kFundAddButton, "&Add", BS_PUSHBUTTON | WS_TABSTOP, 29, 124, 32, 20),
      BorButton(kFundNavButton, "&NAV", BS_PUSHBUTTON | WS_TABSTOP, 96, 124, 32, 20),
      BorButton(kFundDeleteButton, "&Delete", BS_PUSHBUTTON | WS_TABSTOP, 163, 124, 32, 20),
      BorButton(kFundDetailsButton, "Fund &Details...", BS_PUSHBUTTON | WS_TABSTOP, 297, 124, 68,
                20),
      LeftText(-1, "Name", 14, 7, 24, 8),
      LeftText(-1, "NAV", 93, 7, 16, 8),
      LeftText(-1, "Shares", 164, 7, 25, 8),
      RightText(-1, "Value", 247, 7, 24, 8),
      LeftText(kFundListNameHeading, "Full name", 282, 7, 80, 8),
      GroupShade(kFundColumnShade, "", 9, 6, 272 + kNameColumnWidth, 10),
  };
  return list;
}

platform::DialogTemplate FundDetailsTemplate() {
  platform::DialogTemplate details = Dialog("FUNDDETAILS", "Fund Details", 18, 18, 220, 100);
  details.controls = {
      LeftText(-1, "File:", 12, 12, 40, 8),
      LeftText(kDetailsFileText, "", 56, 12, 150, 8),
      LeftText(-1, "Full name:", 12, 28, 40, 8),
      Control(kDetailsTitleEdit, "EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 56,
              26, 152, 12),
      LeftText(-1, "Ticker:", 12, 46, 40, 8),
      Control(kDetailsTickerEdit, "EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 56,
              44, 60, 12),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 72, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 138, 72, 32, 20),
      GroupShade(kDetailsShade, "", 6, 6, 208, 56),
  };
  return details;
}

platform::DialogTemplate NewFundTemplate() {
  platform::DialogTemplate fund = Dialog("NEWFUND", "Create New Fund", 18, 18, 142, 92);
  fund.controls = {
      Edit(kFundNameEdit, 28, 30, 86, 12),
      GroupShade(kFundNameShade, "", 18, 14, 105, 46),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 24, 68, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 85, 68, 32, 20),
      LeftText(-1, "Enter New Fund Name..", 28, 19, 84, 8),
      // Tells, as the name is typed, the file name it gives when that is
      // not the name itself.
      LeftText(kFundFileNote, "", 28, 46, 90, 8),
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
  set.dialogs.push_back(FundDetailsTemplate());
}

}  // namespace resources
