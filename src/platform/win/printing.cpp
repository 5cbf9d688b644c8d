// Printer device contexts: CreateDC picks a driver by name; Escape, TextOut
// and LineTo hand the job to it.

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "platform/win/gdi.h"
#include "platform/win/model.h"
#include "platform/win/model_internal.h"
#include "platform/win/printer_driver.h"

namespace platform {
namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::map<std::string, PrinterDriverFactory>& Drivers() {
  static std::map<std::string, PrinterDriverFactory> drivers;
  return drivers;
}

}  // namespace

std::unique_ptr<PrinterDriver> MakeJournalDriver(const std::string& device,
                                                 const std::string& port);

int PrinterDriver::DeviceCaps(int index) {
  switch (index) {
    case HORZRES:
      return kPrinterHorzRes;
    case VERTRES:
      return kPrinterVertRes;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kPrinterDotsPerInch;
    default:
      return 0;
  }
}

void RegisterPrinterDriver(const std::string& name, PrinterDriverFactory factory) {
  Drivers()[Upper(name)] = std::move(factory);
}

void UnregisterPrinterDriver(const std::string& name) {
  Drivers().erase(Upper(name));
}

}  // namespace platform

using platform::DeviceContext;

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void*) {
  if (driver == nullptr) return nullptr;
  const std::string name = platform::Upper(driver);
  const std::string dev = device ? device : "";
  const std::string out = port ? port : "";
  std::unique_ptr<platform::PrinterDriver> job;
  auto& drivers = platform::Drivers();
  if (auto it = drivers.find(name); it != drivers.end()) {
    job = it->second(dev, out);
  } else if (name == "JOURNAL") {
    job = platform::MakeJournalDriver(dev, out);
  }
  if (!job) return nullptr;
  DeviceContext* dc = platform::NewDeviceContext(DeviceContext::Kind::Printer);
  dc->driver = std::move(job);
  return dc;
}

int GetDeviceCaps(HDC dc, int index) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (context == nullptr) return 0;
  if (context->driver) return context->driver->DeviceCaps(index);
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    default:
      return 0;
  }
}

namespace {

// A call of the driver's that failed leaves its reason with the context.
int Noted(DeviceContext& context, int result) {
  if (result <= 0) context.problem = context.driver->Problem();
  return result;
}

}  // namespace

int Escape(HDC dc, int escape, int count, LPCSTR inData, void*) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (context == nullptr || !context->driver) return 0;
  platform::PrinterDriver& driver = *context->driver;
  switch (escape) {
    case STARTDOC: {
      if (context->docStarted) return -1;
      std::string_view name;
      if (inData != nullptr) {
        name = count >= 0 ? std::string_view(inData, static_cast<std::size_t>(count))
                          : std::string_view(inData);
      }
      const int result = Noted(*context, driver.StartDoc(name));
      context->docStarted = result > 0;
      return result;
    }
    case NEWFRAME:
      return context->docStarted ? Noted(*context, driver.NewFrame()) : -1;
    case ENDDOC: {
      if (!context->docStarted) return -1;
      const int result = Noted(*context, driver.EndDoc());
      context->docStarted = false;
      return result;
    }
    case ABORTDOC:
      if (!context->docStarted) return -1;
      driver.AbortDoc();
      context->docStarted = false;
      return 1;
    default:
      return 0;
  }
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (context == nullptr || text == nullptr) return FALSE;
  if (!context->driver) return TRUE;  // screen drawing is not kept
  if (!context->docStarted) return FALSE;
  const std::string_view line = length >= 0
                                    ? std::string_view(text, static_cast<std::size_t>(length))
                                    : std::string_view(text);
  return Noted(*context, context->driver->TextOut(x, y, line) ? 1 : 0) > 0 ? TRUE : FALSE;
}

int GetPrintProblem(HDC dc, LPSTR buffer, int size) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  return platform::CopyText(context != nullptr ? context->problem : std::string(), buffer, size);
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (context == nullptr) return FALSE;
  if (previous != nullptr) *previous = context->position;
  context->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (context == nullptr) return FALSE;
  const POINT from = context->position;
  context->position = POINT{x, y};
  if (!context->driver) return TRUE;  // screen drawing is not kept
  if (!context->docStarted) return FALSE;
  return Noted(*context, context->driver->Line(from.x, from.y, x, y) ? 1 : 0) > 0 ? TRUE : FALSE;
}
