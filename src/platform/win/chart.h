#pragma once
// The chart control: a control of the class "TlvxChart" in a dialog template
// that holds named series of dated values (x: a date, y: a value). The
// program fills it through messages, as it fills a list box; presenters draw
// it (the desktop with date axes, a legend and zoom) or write it out.

#include "platform/win/windows.h"

inline constexpr LPCSTR CHART_CLASS = "TlvxChart";

// One value of a series: date as YYYYMMDD (20260314), value in the series'
// unit.
struct CHARTPOINT {
  LONG date;
  double value;
};

// A series as CHM_ADDSERIES takes it. Series of the same unit share an axis
// ("$", "%"); the name is what the legend shows. The points are copied, in
// the order given (a presenter draws them in that order).
struct CHARTSERIES {
  LPCSTR name;
  LPCSTR unit;
  int count;
  const CHARTPOINT* points;
};

enum : UINT {
  CHM_RESETCONTENT = WM_USER + 100,    // removes every series
  CHM_ADDSERIES = WM_USER + 101,       // LPARAM = (LPARAM)(const CHARTSERIES*); the new index
  CHM_GETSERIESCOUNT = WM_USER + 102,  // the number of series
  CHM_GETPOINTCOUNT = WM_USER + 103,   // WPARAM = series; its number of points, or CH_ERR
};

inline constexpr LRESULT CH_ERR = -1;
