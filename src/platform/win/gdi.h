#pragma once
// Device contexts and drawing objects behind HDC and HGDIOBJ.

#include <memory>
#include <string>

#include "platform/win/printer_driver.h"
#include "platform/win/windows.h"

namespace platform {

class Window;

class GdiObject {
 public:
  enum class Kind { Bitmap, Brush, Font, Other };
  Kind kind = Kind::Other;
  bool stock = false;  // stock objects are never deleted
  std::string name;    // bitmaps: the resource name
  int width = 0, height = 0;
  COLORREF colour = 0;  // brushes
  int stockId = -1;     // fonts and other stock objects
};

class Icon {
 public:
  std::string name;
  int width = 0, height = 0;
};

class Cursor {
 public:
  std::string name;  // IDC_ARROW, IDC_WAIT, or a resource name
  bool hourglass = false;
};

class DeviceContext {
 public:
  enum class Kind { Window, Memory, Printer };
  Kind kind = Kind::Memory;
  Window* window = nullptr;  // a window context: the window drawn on
  HGDIOBJ bitmap = nullptr;  // a memory context: the bitmap selected
  HGDIOBJ font = nullptr;
  POINT position{0, 0};  // where LineTo starts
  std::unique_ptr<PrinterDriver> driver;  // a printer context
  bool docStarted = false;
  std::string problem;  // the driver's words for the last call that failed
};

// A context for painting a window (the presenter's paint), released with
// ReleaseWindowDC.
HDC WindowDC(Window& window);
void ReleaseWindowDC(HDC dc);

// Objects and contexts alive now, for tests that look for leaks.
int LiveGdiObjects();
int LiveDeviceContexts();

}  // namespace platform
