#pragma once
// The chart control: a control of the class "TlvxChart" in a dialog template
// that holds named series of dated values (x: a date, y: a value), each on
// an axis the program chooses, and the span of dates it shows. The program
// fills it through messages, as it fills a list box; presenters draw it (the
// desktop with date axes, a legend, hover and zoom) or write it out.

#include "platform/win/windows.h"

inline constexpr LPCSTR CHART_CLASS = "TlvxChart";

// One value of a series: date as YYYYMMDD (20260314), value in the series'
// unit.
struct CHARTPOINT {
  LONG date;
  double value;
};

// Where a series is drawn: against the value axis on the left or the one
// on the right of the chart, or in a small panel of its own under it with
// its own axis. Series of one axis share its unit.
enum : int { CHA_LEFT = 0, CHA_RIGHT = 1, CHA_PANEL = 2 };

// A series as CHM_ADDSERIES takes it. The unit names the values ("$", "%",
// "$/share"); the name is what the legend shows. The points are copied, in
// the order given (a presenter draws them in that order, so that two points
// of one date draw a step).
struct CHARTSERIES {
  LPCSTR name;
  LPCSTR unit;
  int count;
  const CHARTPOINT* points;
  int axis = CHA_LEFT;
};

enum : UINT {
  CHM_RESETCONTENT = WM_USER + 100,    // removes every series
  CHM_ADDSERIES = WM_USER + 101,       // LPARAM = (LPARAM)(const CHARTSERIES*); the new index
  CHM_GETSERIESCOUNT = WM_USER + 102,  // the number of series
  CHM_GETPOINTCOUNT = WM_USER + 103,   // WPARAM = series; its number of points, or CH_ERR
  // The dates shown: WPARAM = the first, LPARAM = the last (YYYYMMDD); 0 and 0
  // show every point.
  CHM_SETRANGE = WM_USER + 104,
};

inline constexpr LRESULT CH_ERR = -1;
