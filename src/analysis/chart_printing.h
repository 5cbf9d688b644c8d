#pragma once
// A chart on paper: each of its lines in a panel of its own, one under the
// other, drawn with the printer's lines: a frame, the line's name and unit
// above it, its highest and lowest value at the left, the first and last
// date under it, and the values joined from day to day. All panels share
// the chart's span of days.

#include "analysis/history_chart.h"
#include "analysis/report_pages.h"

void PrintChartPanels(HDC printer, ReportPages& pages, const HistoryChart& chart);
