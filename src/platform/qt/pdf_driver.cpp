// The "PDF" printer driver: a job becomes a PDF file, its text laid out at
// the device coordinates of a 300-units-per-inch page of 2400 x 3150 units
// (a letter page less quarter-inch margins). The port names the file, or a
// folder for a new file named after the document; a file that exists is
// written only when it is a PDF (pdf_port_file.h).

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/qt/pdf_port_file.h"
#include "platform/qt/printer_drivers.h"
#include "platform/qt/text_page_driver.h"
#include "platform/win/presenter.h"

namespace platform::qt {
namespace {

class PdfDriver : public TextPageDriver {
 public:
  explicit PdfDriver(std::string port) : port_(std::move(port)) {}
  // A job still running is given up here, while this driver can still
  // remove the file it made for it.
  ~PdfDriver() override { AbortDoc(); }

  int StartDoc(std::string_view documentName) override {
    if (painting()) return -1;
    EnsureGuiApplication();
    document_ = std::string(documentName);
    problem_.clear();
    const std::string path = PdfPathFor(port_, document_);
    if (!file_.Open(path)) {
      problem_ = file_.problem();
      return -1;
    }
    // The job is drawn into memory and reaches the file only whole, at its
    // end: a job given up leaves a PDF that was there as it was.
    bytes_.clear();
    buffer_ = std::make_unique<QBuffer>(&bytes_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setResolution(kPrinterDotsPerInch);
    writer_->setTitle(QString::fromStdString(document_));
    writer_->setCreator(QStringLiteral("TALLIVEX"));
    // 2400 x 3150 units at 300 per inch: 8 x 10.5 inches of text on a letter page.
    const qreal marginX = (8.5 - kPrinterHorzRes / 300.0) / 2;
    const qreal marginY = (11.0 - kPrinterVertRes / 300.0) / 2;
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                       QMarginsF(marginX, marginY, marginX, marginY),
                                       QPageLayout::Inch));
    if (!BeginPainting(*writer_, kPrinterHorzRes, kPrinterVertRes)) {
      problem_ = "cannot draw the job for " + path;
      Discard();
      return -1;
    }
    return 1;
  }

  int EndDoc() override {
    if (TextPageDriver::EndDoc() <= 0) return -1;
    writer_.reset();
    buffer_.reset();
    if (!file_.Write(
            std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())))) {
      problem_ = file_.problem();
      return -1;
    }
    // The desktop tells where the job went; nothing waits for an answer.
    if (Presenter* presenter = CurrentPresenter()) {
      const std::string where =
          QFileInfo(QString::fromStdString(file_.path())).absoluteFilePath().toStdString();
      presenter->Note("The print job \"" + document_ + "\" was written to " + where + ".");
    }
    return 1;
  }

  std::string Problem() const override { return problem_; }

 protected:
  void Discard() override {
    writer_.reset();
    buffer_.reset();
    file_.Discard();
  }

 private:
  std::string port_;
  std::string document_;
  std::string problem_;
  PdfPortFile file_;
  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace

std::string PdfPathFor(const std::string& port, const std::string& documentName) {
  QString target = QString::fromUtf8(port.c_str());
  QFileInfo info(target);
  if (!info.isDir() && !target.endsWith(QLatin1Char('/'))) return port;
  // A new file in the folder, named after the document; never one that exists.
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
