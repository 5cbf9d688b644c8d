#pragma once
// The printer drivers of the desktop: "PDF" renders a job into a PDF file,
// "CUPS" prints it on a CUPS queue through Qt's print support. Both draw
// TextOut in a fixed-pitch font whose characters are HORZRES / 80 units wide
// and whose lines fit 40 units, one page per page of the job.

#include <memory>
#include <string>

#include "platform/win/printer_driver.h"

namespace platform::qt {

// The PDF of a job goes to port: a file, or a folder in which a new file
// is named after the document. nullptr when the port is empty.
std::unique_ptr<PrinterDriver> MakePdfDriver(const std::string& device, const std::string& port);
// Prints on the CUPS queue named by device; nullptr when there is no such queue.
std::unique_ptr<PrinterDriver> MakeCupsDriver(const std::string& device, const std::string& port);

// The PDF file a job of that document would be written to for that port.
std::string PdfPathFor(const std::string& port, const std::string& documentName);

// Registers "PDF" and "CUPS". Needs no running GUI: one is made when a job
// is drawn without it.
void RegisterDesktopPrinterDrivers();
// Answers the system's default CUPS printer for a WIN.INI without a device.
void InstallDefaultPrinterProvider();

}  // namespace platform::qt
