// The realised gains dialog and the choice before the gains are printed.

#include "gains/gains_ids.h"
#include "gains/gains_text.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// The rows are in the fixed-pitch font, 4 units a character, their text
// starting 2 units right of the list's edge; the list has room for the 80
// characters of a row and its scroll bar.
constexpr int kRowListX = 5;
constexpr int kRowTextX = kRowListX + 2;
constexpr int kUnitsPerCharacter = 4;
constexpr int kRowListWidth = 80 * kUnitsPerCharacter + 14;
constexpr int kHeadY = 60;

constexpr DWORD kChoiceListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

// A head over each column of a year's rows (the fund's at its left, the
// others at their right ends), numbered from kGainsFirstHead: the dialog
// gives them the texts of the rows shown.
std::vector<platform::ControlTemplate> ColumnHeads() {
  std::vector<platform::ControlTemplate> heads;
  int at = 0;  // characters from the row's start
  int id = kGainsFirstHead;
  for (const TextColumn& column : SaleColumns()) {
    if (id > kGainsFirstHead) ++at;  // the blank between columns
    const int x = kRowTextX + at * kUnitsPerCharacter;
    const int width = column.width * kUnitsPerCharacter;
    heads.push_back(id == kGainsFirstHead ? LeftText(id, column.head, x, kHeadY, width, 8)
                                          : RightText(id, column.head, x, kHeadY, width, 8));
    at += column.width;
    ++id;
  }
  return heads;
}

platform::DialogTemplate GainsTemplate() {
  platform::DialogTemplate dialog = Dialog("GAINSDLG", "Realized Gains", 8, 12, 344, 232);
  dialog.controls = {
      LeftText(-1, "Year:", 5, 4, 60, 8),
      Control(kGainsYearList, "LISTBOX", "", kChoiceListStyle, 5, 14, 72, 40),
      LeftText(-1, "Basis:", 85, 4, 60, 8),
      Control(kGainsMethodList, "LISTBOX", "", kChoiceListStyle, 85, 14, 72, 20),
      LeftText(kGainsTaxNote, "", 165, 14, 174, 24),
      Control(kGainsRowList, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP, kRowListX, 70,
              kRowListWidth, 128),
      LeftText(kGainsNote, "", 5, 202, 290, 24),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 302, 206, 32, 20),
      GroupShade(kGainsHeadShade, "", kRowListX, kHeadY - 2, kRowListWidth, 11),
  };
  const auto heads = ColumnHeads();
  dialog.controls.insert(dialog.controls.begin() + 5, heads.begin(), heads.end());
  return dialog;
}

platform::DialogTemplate GainsPrintTemplate() {
  platform::DialogTemplate dialog = Dialog("GAINSPRINT", "Print Realized Gains", 18, 18, 170, 96);
  dialog.controls = {
      LeftText(-1, "Year:", 8, 6, 60, 8),
      Control(kGainsYearList, "LISTBOX", "", kChoiceListStyle, 8, 16, 72, 48),
      LeftText(-1, "Basis:", 90, 6, 60, 8),
      Control(kGainsMethodList, "LISTBOX", "", kChoiceListStyle, 90, 16, 72, 20),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 34, 70, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 104, 70, 32, 20),
  };
  return dialog;
}

}  // namespace

void AddGainsTemplates(platform::ResourceSet& set) {
  set.dialogs.push_back(GainsTemplate());
  set.dialogs.push_back(GainsPrintTemplate());
}

}  // namespace resources
