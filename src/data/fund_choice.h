#pragma once
#include "platform/owl/owl.h"

// The fund choice of File/Open, the reports and the import: the file dialog
// on "!*.dbf" (titled "File Open" unless another title is given) and its
// refusals. True when a fund was chosen; CurrentFundFile then holds its path.
bool ChooseFundFile(TWindowsObject* mainWindow, const char* title = nullptr);
