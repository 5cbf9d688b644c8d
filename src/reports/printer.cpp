#include "reports/printer.h"

#include <string>

#include "data/globals.h"
#include "platform/bwcc/bwcc.h"
#include "reports/report_layout.h"

HDC OpenDefaultPrinter() {
  char profile[80] = {};
  GetProfileString("windows", "device", ",,,", profile, sizeof profile);
  const auto entry = SplitDeviceEntry(profile);
  if (!entry) return nullptr;
  PrinterName = entry->device;
  return CreateDC(entry->driver.c_str(), entry->device.c_str(), entry->port.c_str(), nullptr);
}

bool ConfirmPrinting(HWND owner) {
  MessageBeep(0);
  const std::string text = "Accessing Default Printer:\n" + PrinterName + ".  Proceed?";
  return BWCCMessageBox(owner, text.c_str(), "Printing", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
