#pragma once
#include "platform/win/windows.h"

// The default printer from WIN.INI's "device" entry; 0 when there is none
// usable. Sets PrinterName.
HDC OpenDefaultPrinter();
// The confirmation both reports ask; true for Yes.
bool ConfirmPrinting(HWND owner);
