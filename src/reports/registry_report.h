#pragma once
#include "platform/owl/owl.h"

// Reports/Registry (menu command 106): the registry report of a chosen fund.
void PrintFundRegistry(TWindowsObject* mainWindow);
