// The registry window, the transaction form and the NAV trace list.

#include "data/window_ids.h"
#include "registry/registry_ids.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

platform::ControlTemplate PushButton(int id, const std::string& text, int x, int y) {
  return Control(id, "BUTTON", text, BS_PUSHBUTTON | WS_TABSTOP, x, y, 43, 20);
}

platform::DialogTemplate RegistryTemplate() {
  platform::DialogTemplate registry = Dialog("TRANSLIST", "", 6, 14, 299, 192);
  registry.controls = {
      Control(kTransList, "LISTBOX", "",
              LBS_NOTIFY | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 5, 15, 288, 90),
      LeftText(-1, "Date", 16, 3, 16, 8),
      RightText(-1, "Value", 252, 3, 26, 8),
      LeftText(-1, "NAV", 92, 3, 16, 8),
      LeftText(-1, "Shares", 168, 3, 24, 8),
      GroupShade(kTransColumnShade, "", 5, 2, 288, 10),
      GroupShade(kGrowthShade, "Growth to Date:", 5, 108, 133, 36),
      // In line with the "Growth to Date:" panel beside it.
      GroupShade(kGrandTotalsShade, "Grand Totals:", 160, 108, 133, 36),
      GroupShade(kCurrentNavShade, "", 5, 150, 84, 12),
      LeftText(-1, "Current NAV $:", 8, 152, 49, 8),
      LeftText(-1, "Total Shares:", 91, 152, 45, 8),
      LeftText(-1, "Cash Value $:", 185, 152, 46, 8),
      PushButton(kEditNavButton, "Edit &NAV", 3, 166),
      PushButton(kNavTraceButton, "NAV &Trace", 53, 166),
      PushButton(kAddTransButton, "&Add", 103, 166),
      PushButton(kDeleteTransButton, "&Delete", 153, 166),
      PushButton(kEditTransButton, "&Edit", 203, 166),
      LeftText(-1, "Percentage:", 11, 120, 40, 8),
      LeftText(-1, "Dollars:", 11, 132, 37, 8),
      LeftText(-1, "Purchases:", 165, 120, 38, 8),
      LeftText(-1, "Dollars in Fund:", 165, 132, 53, 8),
      RightText(kGrowthPercentField, "", 65, 120, 64, 8),
      RightText(kGrowthDollarsField, "", 65, 132, 64, 8),
      RightText(kPurchasesField, "", 220, 120, 66, 8),
      RightText(kDollarsInFundField, "", 220, 132, 66, 8),
      RightText(kCurrentNavField, "", 58, 152, 29, 8),
      RightText(kTotalSharesField, "", 138, 152, 44, 8),
      RightText(kCashValueField, "", 234, 152, 54, 8),
      GroupShade(kTotalSharesShade, "", 90, 150, 93, 12),
      GroupShade(kCashValueShade, "", 184, 150, 109, 12),
      PushButton(IDCANCEL, "&Cancel", 253, 166),
  };
  return registry;
}

platform::DialogTemplate TransactionFormTemplate() {
  platform::DialogTemplate form = Dialog("TRANSFORM", "Transaction Form", 11, 23, 193, 156);
  form.controls = {
      Edit(kDateEdit, 77, 12, 91, 12),
      Control(kTypeCombo, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 77, 26, 91, 33),
      Edit(kDollarsEdit, 77, 61, 91, 12),
      Edit(kNavEdit, 77, 75, 91, 12),
      Edit(kSharesEdit, 77, 89, 91, 12),
      BorButton(IDOK, "Button", BS_PUSHBUTTON | WS_TABSTOP, 42, 121, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 118, 121, 32, 20),
      LeftText(-1, "Date:", 25, 12, 31, 8),
      LeftText(-1, "Dollars:", 25, 61, 31, 8),
      LeftText(-1, "Shares:", 25, 89, 31, 8),
      LeftText(-1, "NAV:", 25, 75, 31, 8),
      LeftText(-1, "Type:", 25, 26, 31, 8),
      LeftText(-1, "           MM / DD / YY", 77, 3, 91, 8),
  };
  return form;
}

platform::DialogTemplate NavTraceTemplate() {
  platform::DialogTemplate trace = Dialog("GRAPHDLG", "", 24, 18, 227, 117);
  trace.controls = {
      BorButton(IDOK, "", BS_PUSHBUTTON | WS_TABSTOP, 176, 21, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 176, 63, 32, 20),
      Control(kTraceList, "LISTBOX", "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 20, 21,
              142, 91),
      CentredText(-1, "Date", 25, 8, 26, 8),
      CentredText(-1, "NAV", 123, 8, 26, 8),
      GroupShade(kTraceColumnShade, "", 20, 7, 142, 10),
  };
  return trace;
}

}  // namespace

void AddRegistryTemplates(platform::ResourceSet& set) {
  set.dialogs.push_back(RegistryTemplate());
  set.dialogs.push_back(TransactionFormTemplate());
  set.dialogs.push_back(NavTraceTemplate());
}

}  // namespace resources
