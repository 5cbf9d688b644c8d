#include "reports/printer.h"

#include <cstdio>
#include <optional>
#include <string>

#include "data/globals.h"
#include "platform/bwcc/bwcc.h"
#include "platform/clock/clock.h"
#include "reports/report_layout.h"

namespace {

constexpr int kPathRoom = 4096;

constexpr const char* kNoEntry = ",,,";

struct DefaultPrinter {
  std::string profile;                // the device entry, kNoEntry when there is none
  std::optional<PrinterEntry> entry;  // the printer it names
  HDC context = nullptr;              // 0 when it cannot be used
};

DefaultPrinter FindDefaultPrinter() {
  DefaultPrinter found;
  char profile[80] = {};
  GetProfileString("windows", "device", kNoEntry, profile, sizeof profile);
  found.profile = profile;
  found.entry = SplitDeviceEntry(profile);
  if (!found.entry) return found;
  PrinterName = found.entry->device;
  found.context = CreateDC(found.entry->driver.c_str(), found.entry->device.c_str(),
                           found.entry->port.c_str(), nullptr);
  return found;
}

// Why there is no printer, how to set one, and the offer of a PDF file.
std::string NoPrinterQuestion(const DefaultPrinter& printer, std::string_view documentName) {
  std::string report = "\"";
  report += documentName;
  report += '"';
  std::string why;
  if (printer.entry) {
    const PrinterEntry& e = *printer.entry;
    why = "The printer " + e.device + " (driver " + e.driver + ", port " + e.port +
          ") cannot print " + report + ": there is no such printer or driver.";
  } else if (printer.profile != kNoEntry) {
    why = "There is no printer to print " + report + " on: the entry device=" + printer.profile +
          " of TALLIVEX's WIN.INI does not name one as NAME,DRIVER,PORT.";
  } else {
    why = "There is no printer to print " + report +
          " on: TALLIVEX's WIN.INI names none, and the system has no default printer.";
  }
  return why +
         "\nTo print, make a printer the system's default (lpoptions -d QUEUE), or name one in "
         "the entry device= of the section [windows] of WIN.INI (normally "
         "~/.config/tallivex/win.ini), for example device=Office Laser,CUPS,Office_Laser."
         "\nWrite the report into a PDF file instead?";
}

// "Fund Overviews 2026-12-22.pdf": the report and the day it was made.
std::string ProposedPdfName(std::string_view documentName) {
  const platform::CivilDate today = platform::Today();
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year % 10000, today.month % 100,
                today.day % 100);
  return std::string(documentName) + " " + date + ".pdf";
}

// The PDF file the user chooses for the report; nothing on cancel.
std::optional<std::string> ChoosePdfFile(TWindowsObject* mainWindow,
                                         std::string_view documentName) {
  const std::string proposed = ProposedPdfName(documentName);
  char path[kPathRoom] = {};
  proposed.copy(path, kPathRoom - 1);
  auto* dialog = new TFileDialog(mainWindow, SD_FILESAVE, path, kPathRoom);
  dialog->Title = "Save the Report as PDF";
  dialog->FilterName = "PDF files";
  dialog->FilterPattern = "*.pdf";
  if (GetApplicationObject()->ExecDialog(dialog) != IDOK) return std::nullopt;
  path[kPathRoom - 1] = '\0';
  return std::string(path);
}

}  // namespace

HDC OpenDefaultPrinter() {
  return FindDefaultPrinter().context;
}

bool ConfirmPrinting(HWND owner) {
  MessageBeep(0);
  const std::string text = "Accessing Default Printer:\n" + PrinterName + ".  Proceed?";
  return BWCCMessageBox(owner, text.c_str(), "Printing", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

HDC OpenReportPrinter(TWindowsObject* mainWindow, std::string_view documentName) {
  HWND owner = mainWindow->HWindow;
  const DefaultPrinter printer = FindDefaultPrinter();
  if (printer.context != nullptr) {
    if (ConfirmPrinting(owner)) return printer.context;
    DeleteDC(printer.context);
    return nullptr;
  }
  MessageBeep(0);
  if (BWCCMessageBox(owner, NoPrinterQuestion(printer, documentName).c_str(), "No Printer",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return nullptr;
  const std::optional<std::string> file = ChoosePdfFile(mainWindow, documentName);
  if (!file) return nullptr;
  // The messages of the job name the file it goes to.
  PrinterName = *file;
  HDC pdf = CreateDC("PDF", "PDF file", file->c_str(), nullptr);
  if (pdf == nullptr) {
    MessageBeep(0);
    BWCCMessageBox(owner,
                   ("The report cannot be written into " + *file +
                    ": this TALLIVEX has no PDF printer.\nNothing was printed.")
                       .c_str(),
                   "ERROR:  PRINTING FAILED", MB_OK | MB_ICONHAND);
  }
  return pdf;
}
