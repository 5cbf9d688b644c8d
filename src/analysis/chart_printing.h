#pragma once
// A chart on paper: each of its lines in a panel of its own, one under the
// other, drawn with the printer's lines, read as on the screen: a frame, the
// line's name and unit above it, value ticks on round steps with their
// labels at the left ($30,000, 12.5%), date ticks on month or year starts
// with their labels under it, and the values joined from day to day, clear
// of the frame (a step where money went in or out). The lines of one unit
// share their scale; all panels share the span of days shown.

#include "analysis/history_chart.h"
#include "analysis/report_pages.h"

// The days from `first` to `last` (day numbers) of the chart.
void PrintChartPanels(HDC printer, ReportPages& pages, const HistoryChart& chart, int first,
                      int last);
