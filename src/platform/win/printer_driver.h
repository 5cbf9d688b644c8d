#pragma once
// Printer drivers, picked by CreateDC by their name ("JOURNAL", "PDF",
// "CUPS"). A driver draws one print job at a time; Escape and TextOut on a
// printer device context call it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/windows.h"

namespace platform {

class PrinterDriver {
 public:
  virtual ~PrinterDriver() = default;
  // GetDeviceCaps; the default answers the common page (300 units per inch,
  // HORZRES 2400, VERTRES 3150).
  virtual int DeviceCaps(int index);
  // Escapes: a result above 0 is success, 0 or less a refusal.
  virtual int StartDoc(std::string_view documentName) = 0;
  virtual int NewFrame() = 0;
  virtual int EndDoc() = 0;
  // The job was given up (ABORTDOC, or the context deleted while a job runs).
  virtual void AbortDoc() = 0;
  virtual bool TextOut(int x, int y, std::string_view text) = 0;
  // A straight line of the pen's width between two points of the page; a
  // driver that draws only text refuses it.
  virtual bool Line(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) { return false; }
  // Why the last call that failed failed, in words for the user ("cannot
  // write /dev/full: No space left on device"); empty when it cannot say.
  virtual std::string Problem() const { return {}; }
};

inline constexpr int kPrinterHorzRes = 2400;
inline constexpr int kPrinterVertRes = 3150;
inline constexpr int kPrinterDotsPerInch = 300;

// The JOURNAL driver writes a job's lines in whole chunks of this many
// bytes that end on the file's chunk boundaries (its start and its end are
// written at once).
inline constexpr std::size_t kJournalChunkBytes = 64 << 10;

// Makes a driver for a device and port; nullptr when it refuses them.
using PrinterDriverFactory = std::function<std::unique_ptr<PrinterDriver>(const std::string& device,
                                                                          const std::string& port)>;

// Adds (or replaces) the driver of that name; names compare without case.
void RegisterPrinterDriver(const std::string& name, PrinterDriverFactory factory);
void UnregisterPrinterDriver(const std::string& name);

// The system's default printer, asked by GetProfileString when WIN.INI has
// no "device" entry in its "windows" section: the queue name, or nothing.
// The desktop presenter installs one; an empty function removes it. Returns
// the one installed before.
using DefaultPrinterProvider = std::function<std::string()>;
DefaultPrinterProvider SetDefaultPrinterProvider(DefaultPrinterProvider provider);

// The file named by TALLIVEX_WININI, else $XDG_CONFIG_HOME/tallivex/win.ini
// (~/.config/tallivex/win.ini).
std::string WinIniPath();

}  // namespace platform
