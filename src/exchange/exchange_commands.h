#pragma once
// The import and export commands of the main window and the command line.

#include <string>

#include "exchange/book_export.h"
#include "platform/owl/owl.h"

// File/Import... (menu command 120): the fund, chosen as File/Open chooses
// it, then the CSV file, then the import dialog.
void ImportIntoFund(TWindowsObject* mainWindow);

// File/Export... (menu command 121): the export dialog.
void ExportFromMenu(TWindowsObject* mainWindow);

// tlvx --export DIR: the same export without a window, in the form of
// --separator; its message goes to the user as a message box does. The
// exit status: 0 when exported, else 1.
int ExportFromCommandLine(const std::string& folder, ExportForm form = ExportForm::CommaPoint);
