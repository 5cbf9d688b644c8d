#pragma once
// Drawing on a printer context and the frame of a print job. One job runs
// at a time; what the printer refuses of it is remembered, so that a job
// that did not print is never taken for one that did.

#include <string_view>

#include "platform/win/windows.h"

// Draws one line with its top left corner at (x, y).
void DrawLine(HDC printer, int x, int y, std::string_view text);
// Draws a straight line from (x1, y1), or from where the last one ended, to
// (x2, y2).
void DrawStroke(HDC printer, int x1, int y1, int x2, int y2);
void DrawStrokeTo(HDC printer, int x, int y);
// STARTDOC with the document name; false when the printer refuses it (the
// user is then told, naming the printer).
bool StartPrintJob(HWND owner, HDC printer, std::string_view documentName);
// The last page out; ENDDOC only when that page was taken. When the
// printer refused any part of the job the user is told, naming the printer.
void EndPrintJob(HWND owner, HDC printer);
// Ends the current page.
void NextPage(HDC printer);
