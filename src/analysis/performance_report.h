#pragma once
#include "platform/owl/owl.h"

// Reports/Performance (menu command 132): the performance of every fund and
// of the portfolio over each period, then the history of a chosen fund
// drawn as charts.
void PrintPerformance(TWindowsObject* mainWindow);
