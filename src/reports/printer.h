#pragma once
#include <string_view>

#include "platform/owl/owl.h"
#include "platform/win/windows.h"

// The default printer from WIN.INI's "device" entry (or the system's
// default printer where WIN.INI names none); 0 when there is none usable.
// Sets PrinterName.
HDC OpenDefaultPrinter();
// The confirmation both reports ask; true for Yes.
bool ConfirmPrinting(HWND owner);

// The printer a report prints on: the default printer, once the user has
// confirmed it. With no printer to be had the user is told so and how to
// set one, and may write the report into a PDF file instead, chosen in a
// save dialog (proposed in the books folder, named after the report and
// today's date). 0 when nothing is to be printed.
HDC OpenReportPrinter(TWindowsObject* mainWindow, std::string_view documentName);
