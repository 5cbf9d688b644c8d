// The "CUPS" printer driver: a job printed on the CUPS queue named by the
// device, through Qt's print support, at 300 units per inch.

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/printer_drivers.h"
#include "platform/qt/text_page_driver.h"

namespace platform::qt {
namespace {

// The horzRes_ and vertRes_ set in the constructor are the page size in dots that StartDoc later
// hands to BeginPainting, so the resolution must be set before the area is read.
class CupsDriver : public TextPageDriver {
 public:
  explicit CupsDriver(const QString& queue) : printer_(QPrinter::HighResolution) {
    printer_.setPrinterName(queue);
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setResolution(kPrinterDotsPerInch);
    printer_.setFullPage(false);
    // The page of the queue decides the printable area.
    QRect area = printer_.pageLayout().paintRectPixels(kPrinterDotsPerInch);
    // An empty area leaves the base class's values standing. A printable width of 8 inches gives 8
    // * 300 = 2400 dots.
    if (area.width() > 0 && area.height() > 0) {
      horzRes_ = area.width();
      vertRes_ = area.height();
    }
  }

  // Gives 1 once painting has begun and -1 on failure, or when a job is already being painted. The
  // name is set first because the job takes it as it begins.
  int StartDoc(std::string_view documentName) override {
    if (painting()) return -1;
    printer_.setDocName(
        QString::fromUtf8(documentName.data(), static_cast<qsizetype>(documentName.size())));
    return BeginPainting(printer_, horzRes_, vertRes_) ? 1 : -1;
  }

 protected:
  void CancelPainting() override { printer_.abort(); }

 private:
  QPrinter printer_;
};

}  // namespace

// Gives nullptr for an empty name or a queue that Qt does not find, so no driver is made for it.
std::unique_ptr<PrinterDriver> MakeCupsDriver(const std::string& device, const std::string&) {
  EnsureGuiApplication();
  const QString queue = QString::fromUtf8(device.c_str());
  if (queue.isEmpty() || QPrinterInfo::printerInfo(queue).isNull()) return nullptr;
  return std::make_unique<CupsDriver>(queue);
}

void RegisterDesktopPrinterDrivers() {
  RegisterPrinterDriver("PDF", MakePdfDriver);
  RegisterPrinterDriver("CUPS", MakeCupsDriver);
}

void InstallDefaultPrinterProvider() {
  // The default printer is looked up at each call, not once here; an empty string means there is
  // none.
  SetDefaultPrinterProvider([]() -> std::string {
    EnsureGuiApplication();
    QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? std::string() : printer.printerName().toUtf8().toStdString();
  });
}

}  // namespace platform::qt
