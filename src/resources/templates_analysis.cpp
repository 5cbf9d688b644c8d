// The performance dialog and the chart dialog.

#include "analysis/analysis_ids.h"
#include "platform/win/chart.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// The figure list's rows are in the fixed-pitch font; a row's text starts
// this far right of the list's edge, and the line of heads over it too.
constexpr int kFigureListX = 5;
constexpr int kRowTextX = kFigureListX + 2;
constexpr int kHeadY = 60;

platform::DialogTemplate PerformanceTemplate() {
  platform::DialogTemplate dialog = Dialog("PERFDLG", "Performance", 8, 12, 488, 226);
  dialog.controls = {
      LeftText(-1, "Period:", 5, 4, 60, 8),
      Control(kPeriodList, "LISTBOX", "", LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 5, 14, 112, 40),
      Control(kFigureList, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP, kFigureListX, 70,
              478, 116),
      LeftText(kPeriodNote, "", 5, 192, 400, 8),
      LeftText(kReadingNote, "", 5, 204, 400, 16),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 446, 196, 32, 20),
      LeftText(kFigureHeads, "", kRowTextX, kHeadY, 474, 8),
      GroupShade(kFigureShade, "", kFigureListX, kHeadY - 2, 478, 11),
  };
  return dialog;
}

platform::DialogTemplate ChartTemplate() {
  platform::DialogTemplate dialog = Dialog("CHARTDLG", "Chart", 8, 12, 468, 264);
  constexpr int kSpanY = 222, kSpanHeight = 13;
  dialog.controls = {
      LeftText(-1, "Show:", 5, 4, 80, 8),
      Control(kChartChoice, "LISTBOX", "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 5, 14,
              84, 212),
      Control(kHistoryChart, CHART_CLASS, "", WS_BORDER | WS_TABSTOP, 95, 5, 368, 214),
      BorButton(kSpanOneYear, "1Y", BS_PUSHBUTTON | WS_TABSTOP, 95, kSpanY, 24, kSpanHeight),
      BorButton(kSpanThreeYears, "3Y", BS_PUSHBUTTON | WS_TABSTOP, 121, kSpanY, 24, kSpanHeight),
      BorButton(kSpanFiveYears, "5Y", BS_PUSHBUTTON | WS_TABSTOP, 147, kSpanY, 24, kSpanHeight),
      BorButton(kSpanSinceFirstPurchase, "Since first purchase", BS_PUSHBUTTON | WS_TABSTOP, 173,
                kSpanY, 84, kSpanHeight),
      BorButton(kSpanAll, "All", BS_PUSHBUTTON | WS_TABSTOP, 259, kSpanY, 28, kSpanHeight),
      LeftText(kChartNote, "", 95, 240, 300, 16),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 426, 240, 32, 20),
  };
  return dialog;
}

}  // namespace

void AddAnalysisTemplates(platform::ResourceSet& set) {
  set.dialogs.push_back(PerformanceTemplate());
  set.dialogs.push_back(ChartTemplate());
}

}  // namespace resources
