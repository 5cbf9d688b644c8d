#include "reports/print_job.h"

#include <string>

#include "data/globals.h"
#include "platform/bwcc/bwcc.h"

namespace {

// The job that runs: its document, and whether the printer refused a line
// or a page end of it.
std::string g_document;
bool g_jobFailed = false;

constexpr int kProblemRoom = 512;

// The printer's own words for what failed, as a line of the message.
std::string ProblemLine(HDC printer) {
  char problem[kProblemRoom] = {};
  GetPrintProblem(printer, problem, kProblemRoom);
  return problem[0] != '\0' ? ":\n" + std::string(problem) + "." : std::string(".");
}

void TellPrintingFailed(HWND owner, const std::string& text) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), "ERROR:  PRINTING FAILED", MB_OK | MB_ICONHAND);
}

}  // namespace

void DrawLine(HDC printer, int x, int y, std::string_view text) {
  // TextOut takes the length: the text needs no end of its own.
  if (!TextOut(printer, x, y, text.data(), static_cast<int>(text.size()))) g_jobFailed = true;
}

void DrawStroke(HDC printer, int x1, int y1, int x2, int y2) {
  MoveToEx(printer, x1, y1, nullptr);
  DrawStrokeTo(printer, x2, y2);
}

void DrawStrokeTo(HDC printer, int x, int y) {
  if (!LineTo(printer, x, y)) g_jobFailed = true;
}

bool StartPrintJob(HWND owner, HDC printer, std::string_view documentName) {
  g_document = documentName;
  g_jobFailed = false;
  if (Escape(printer, STARTDOC, static_cast<int>(g_document.size()), g_document.c_str(), nullptr) >
      0)
    return true;
  TellPrintingFailed(owner, "The printer " + PrinterName + " refused the print job \"" +
                                g_document + "\"" + ProblemLine(printer) +
                                "\nNothing was printed.");
  return false;
}

void EndPrintJob(HWND owner, HDC printer) {
  if (Escape(printer, NEWFRAME, 0, nullptr, nullptr) > 0) {
    if (Escape(printer, ENDDOC, 0, nullptr, nullptr) <= 0) g_jobFailed = true;
  } else {
    g_jobFailed = true;
  }
  if (!g_jobFailed) return;
  TellPrintingFailed(owner, "The print job \"" + g_document + "\" failed on the printer " +
                                PrinterName + ProblemLine(printer) +
                                "\nIt may be incomplete or missing.");
}

void NextPage(HDC printer) {
  if (Escape(printer, NEWFRAME, 0, nullptr, nullptr) <= 0) g_jobFailed = true;
}
