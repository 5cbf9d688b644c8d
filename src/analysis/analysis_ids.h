#pragma once
// Control identifiers of the performance dialog (PERFDLG) and the chart
// dialog (CHARTDLG), shared by their templates and their classes.

enum PerformanceControl : int {
  kPeriodList = 1301,   // the period choice
  kFigureList = 1302,   // a row per fund and the total
  kPeriodNote = 1303,   // what the mark of a return for less than a year says
  kReadingNote = 1304,  // funds whose files could not be read
  kFigureShade = 1305,  // behind the figure list's column titles
  kFigureHeads = 1306,  // the heads over the figure list's columns
};

enum ChartControl : int {
  kChartChoice = 1311,  // the whole portfolio, then the funds
  kHistoryChart = 1312,
  kChartNote = 1313,
  // The span of days shown.
  kSpanOneYear = 1314,
  kSpanThreeYears = 1315,
  kSpanFiveYears = 1316,
  kSpanSinceFirstPurchase = 1317,
  kSpanAll = 1318,
};
