#pragma once
// Drawing on a printer context and the frame of a print job.

#include <string_view>

#include "platform/win/windows.h"

// Draws one line with its top left corner at (x, y).
void DrawLine(HDC printer, int x, int y, std::string_view text);
// STARTDOC with the document name; false when the printer refuses it.
bool StartPrintJob(HDC printer, std::string_view documentName);
// The last page out; ENDDOC only when that page was taken.
void EndPrintJob(HDC printer);
// Ends the current page.
void NextPage(HDC printer);
