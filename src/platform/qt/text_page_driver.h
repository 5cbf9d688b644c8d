#pragma once
// What the PDF and CUPS drivers share: text and lines drawn at device
// coordinates on a paged device, pages started when something is drawn after
// a NEWFRAME.

#include <QFont>
#include <QPainter>
#include <memory>

#include "platform/win/printer_driver.h"

class QPagedPaintDevice;

namespace platform::qt {

// Makes sure a GUI application object exists for fonts and painting; the
// desktop has one already, a scripted run gets an offscreen one.
void EnsureGuiApplication();
// The program reads and writes numbers with the C library ("12.50"); a Qt
// application object would switch them to the desktop's locale, where the
// decimal point may be a comma. Called right after one is made.
void KeepNumbersInCLocale();

// The fixed-pitch printer font: characters horzRes / 80 units wide, lines
// within 40 units, at 300 units per inch.
QFont PrinterFont(int horzRes);

class TextPageDriver : public PrinterDriver {
 public:
  ~TextPageDriver() override;
  int NewFrame() override;
  int EndDoc() override;
  void AbortDoc() override;
  bool TextOut(int x, int y, std::string_view text) override;
  bool Line(int x1, int y1, int x2, int y2) override;
  int DeviceCaps(int index) override;

 protected:
  // Starts painting on the device; false when it cannot be opened.
  bool BeginPainting(QPagedPaintDevice& device, int horzRes, int vertRes);
  // An aborted job: told while painting still runs, then after it ended.
  virtual void CancelPainting() {}
  virtual void Discard() {}
  bool painting() const { return painter_ && painter_->isActive(); }

  int horzRes_ = kPrinterHorzRes;
  int vertRes_ = kPrinterVertRes;

 private:
  void FinishPainting();
  // Starts the next page when the last one was ended; false when not painting.
  bool ReadyToDraw();

  QPagedPaintDevice* device_ = nullptr;
  std::unique_ptr<QPainter> painter_;
  bool pageEnded_ = false;
  qreal ascent_ = 0;
};

}  // namespace platform::qt
