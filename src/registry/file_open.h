#pragma once
#include "platform/owl/owl.h"

// File/Open (menu command 101): choose a fund and run its registry.
void OpenFundRegistry(TWindowsObject* mainWindow);
