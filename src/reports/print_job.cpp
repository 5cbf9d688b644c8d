#include "reports/print_job.h"

#include <string>

void DrawLine(HDC printer, int x, int y, std::string_view text) {
  const std::string line(text);
  TextOut(printer, x, y, line.c_str(), static_cast<int>(line.size()));
}

bool StartPrintJob(HDC printer, std::string_view documentName) {
  const std::string name(documentName);
  return Escape(printer, STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr) > 0;
}

void EndPrintJob(HDC printer) {
  if (Escape(printer, NEWFRAME, 0, nullptr, nullptr) > 0) {
    Escape(printer, ENDDOC, 0, nullptr, nullptr);
  }
}

void NextPage(HDC printer) {
  Escape(printer, NEWFRAME, 0, nullptr, nullptr);
}
