#pragma once
#include "platform/owl/owl.h"

// The fund choice of File/Open, the reports and the import: the file dialog
// on "!*.dbf" and its refusals. True when a fund was chosen; CurrentFundFile
// then holds its path.
bool ChooseFundFile(TWindowsObject* mainWindow);
