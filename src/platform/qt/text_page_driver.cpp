#include "platform/qt/text_page_driver.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <algorithm>
#include <clocale>
#include <cmath>

namespace platform::qt {

void KeepNumbersInCLocale() {
  std::setlocale(LC_NUMERIC, "C");
}

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // Kept for the rest of the run, as the application object must be.
  static int argc = 3;
  static char arg0[] = "tlvx";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  KeepNumbersInCLocale();
}

QFont PrinterFont(int horzRes) {
  const qreal pitch = static_cast<qreal>(horzRes) / 80.0;
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  // The tallest size whose lines fit 40 units...
  int pixels = 40;
  for (; pixels > 8; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetricsF(font).height() <= 40.0) break;
  }
  // ...widened to the pitch, so that letters stay joined into words.
  qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
  if (advance > 0) {
    font.setStretch(std::clamp(static_cast<int>(pitch / advance * 100.0), 1, 4000));
    advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    if (advance > 0 && std::abs(pitch - advance) < pitch / 4) {
      font.setLetterSpacing(QFont::AbsoluteSpacing, pitch - advance);
    }
  }
  return font;
}

TextPageDriver::~TextPageDriver() {
  if (painting()) {
    CancelPainting();
    painter_->end();
    Discard();
  }
}

bool TextPageDriver::BeginPainting(QPagedPaintDevice& device, int horzRes, int vertRes) {
  device_ = &device;
  horzRes_ = horzRes;
  vertRes_ = vertRes;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&device)) {
    painter_.reset();
    return false;
  }
  QFont font = PrinterFont(horzRes_);
  painter_->setFont(font);
  // Lines a hundredth of an inch wide, with round ends so that the segments
  // of a curve join.
  painter_->setPen(QPen(Qt::black, kPrinterDotsPerInch / 100.0, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
  painter_->setRenderHint(QPainter::Antialiasing, true);
  ascent_ = QFontMetricsF(font, &device).ascent();
  pageEnded_ = false;
  return true;
}

int TextPageDriver::DeviceCaps(int index) {
  switch (index) {
    case HORZRES:
      return horzRes_;
    case VERTRES:
      return vertRes_;
    default:
      return PrinterDriver::DeviceCaps(index);
  }
}

bool TextPageDriver::ReadyToDraw() {
  if (!painting()) return false;
  if (pageEnded_) {
    device_->newPage();
    pageEnded_ = false;
  }
  return true;
}

bool TextPageDriver::TextOut(int x, int y, std::string_view text) {
  if (!ReadyToDraw()) return false;
  painter_->drawText(QPointF(x, y + ascent_),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return true;
}

bool TextPageDriver::Line(int x1, int y1, int x2, int y2) {
  if (!ReadyToDraw()) return false;
  painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
  return true;
}

int TextPageDriver::NewFrame() {
  if (!painting()) return -1;
  // A page ended with nothing drawn on it is still a page of the job.
  if (pageEnded_ && !device_->newPage()) return -1;
  pageEnded_ = true;
  return 1;
}

int TextPageDriver::EndDoc() {
  if (!painting()) return -1;
  FinishPainting();
  return 1;
}

void TextPageDriver::AbortDoc() {
  if (!painting()) return;
  CancelPainting();
  FinishPainting();
  Discard();
}

void TextPageDriver::FinishPainting() {
  painter_->end();
  painter_.reset();
  device_ = nullptr;
}

}  // namespace platform::qt
