// The "PDF" printer driver: a job becomes a PDF file, its text laid out at
// the device coordinates of a 300-units-per-inch page of 2400 x 3150 units
// (a letter page less quarter-inch margins).

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/qt/printer_drivers.h"
#include "platform/qt/text_page_driver.h"

namespace platform::qt {
namespace {

class PdfDriver : public TextPageDriver {
 public:
  explicit PdfDriver(std::string port) : port_(std::move(port)) {}

  int StartDoc(std::string_view documentName) override {
    if (painting()) return -1;
    EnsureGuiApplication();
    path_ = QString::fromStdString(PdfPathFor(port_, std::string(documentName)));
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setResolution(kPrinterDotsPerInch);
    writer_->setTitle(
        QString::fromUtf8(documentName.data(), static_cast<qsizetype>(documentName.size())));
    writer_->setCreator(QStringLiteral("TALLIVEX"));
    // 2400 x 3150 units at 300 per inch: 8 x 10.5 inches of text on a letter page.
    const qreal marginX = (8.5 - kPrinterHorzRes / 300.0) / 2;
    const qreal marginY = (11.0 - kPrinterVertRes / 300.0) / 2;
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                       QMarginsF(marginX, marginY, marginX, marginY),
                                       QPageLayout::Inch));
    if (!BeginPainting(*writer_, kPrinterHorzRes, kPrinterVertRes)) {
      writer_.reset();
      QFile::remove(path_);
      return -1;
    }
    return 1;
  }

  int EndDoc() override {
    int result = TextPageDriver::EndDoc();
    writer_.reset();
    return result;
  }

 protected:
  void Discard() override {
    writer_.reset();
    if (!path_.isEmpty()) QFile::remove(path_);
  }

 private:
  std::string port_;
  QString path_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace

std::string PdfPathFor(const std::string& port, const std::string& documentName) {
  QString target = QString::fromUtf8(port.c_str());
  QFileInfo info(target);
  if (!info.isDir() && !target.endsWith(QLatin1Char('/'))) return port;
  // A new file in the directory, named after the document; never one that exists.
  QString stem = QString::fromUtf8(documentName.c_str()).trimmed();
  stem.replace(QLatin1Char('/'), QLatin1Char('_'));
  if (stem.isEmpty() || stem.startsWith(QLatin1Char('.'))) stem.prepend(QStringLiteral("print"));
  const QString dir = info.isDir() ? info.absoluteFilePath() : QFileInfo(target).absolutePath();
  QString candidate = dir + QLatin1Char('/') + stem + QStringLiteral(".pdf");
  for (int n = 2; QFileInfo::exists(candidate); ++n) {
    candidate = dir + QLatin1Char('/') + stem + QStringLiteral(" (%1).pdf").arg(n);
  }
  return candidate.toUtf8().toStdString();
}

std::unique_ptr<PrinterDriver> MakePdfDriver(const std::string&, const std::string& port) {
  if (port.empty()) return nullptr;
  return std::make_unique<PdfDriver>(port);
}

}  // namespace platform::qt
