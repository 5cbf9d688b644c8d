#pragma once
#include "platform/owl/owl.h"

// Reports/Overview (menu command 105): the fund summary report.
void PrintFundOverview(TWindowsObject* mainWindow);
