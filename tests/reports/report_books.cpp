#include "report_books.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/win/presenter.h"
#include "platform/win/printer_driver.h"
#include "platform/win/quoted_text.h"
#include "support/test_books.h"

namespace platform {
// The journal driver itself, which the probe wraps.
std::unique_ptr<PrinterDriver> MakeJournalDriver(const std::string& device,
                                                 const std::string& port);
}  // namespace platform

namespace reports_test {
namespace {

int g_probeCreated = 0;
int g_probeDeletedDuringRun = 0;

// The journal driver, noting whether its context went while the run that
// made it was still going.
class ProbedJournal : public platform::PrinterDriver {
 public:
  explicit ProbedJournal(std::unique_ptr<platform::PrinterDriver> journal)
      : journal_(std::move(journal)), run_(platform::CurrentPresenter()) {
    ++g_probeCreated;
  }
  ~ProbedJournal() override {
    if (run_ != nullptr && platform::CurrentPresenter() == run_) ++g_probeDeletedDuringRun;
  }
  int DeviceCaps(int index) override { return journal_->DeviceCaps(index); }
  int StartDoc(std::string_view name) override { return journal_->StartDoc(name); }
  int NewFrame() override { return journal_->NewFrame(); }
  int EndDoc() override { return journal_->EndDoc(); }
  void AbortDoc() override { journal_->AbortDoc(); }
  bool TextOut(int x, int y, std::string_view text) override {
    return journal_->TextOut(x, y, text);
  }
  bool Line(int x1, int y1, int x2, int y2) override { return journal_->Line(x1, y1, x2, y2); }
  std::string Problem() const override { return journal_->Problem(); }

 private:
  std::unique_ptr<platform::PrinterDriver> journal_;
  platform::Presenter* run_;
};

}  // namespace

ReportBooks::ReportBooks() {
  SetDeviceEntry("Journal Printer,JOURNAL," + JournalPath().string());
}

void ReportBooks::SetDeviceEntry(const std::string& entry) {
  std::ofstream ini(dir_ / "win.ini", std::ios::trunc);
  ini << "[windows]\ndevice=" << entry << "\n";
}

// The journal by its name in the run's directory: WIN.INI's entry is read
// with room for 79 characters only.
void ReportBooks::SetJournalOptions(const std::string& options) {
  SetDeviceEntry("Journal Printer,JOURNAL," + JournalPath().filename().string() + ";" + options);
}

void ReportBooks::AddFundFilesOnly(const std::string& stem) {
  testing_support::WriteFundFilesOnly(dir(), stem);
}

void ReportBooks::AddFund(const std::string& stem, double nav, double shares,
                          const std::string& trend) {
  testing_support::WriteFund(dir(), stem, nav, shares, trend);
}

void ReportBooks::AddTransaction(const std::string& stem, const std::string& date, double dollars,
                                 double nav, double shares, const std::string& action) {
  testing_support::WriteTransaction(dir(), stem, date, dollars, nav, shares, action);
}

testing_support::ReplayResult ReportBooks::Run(const std::string& script) const {
  return testing_support::RunReplay(dir(), script);
}

std::vector<std::string> ReportBooks::JournalLines() const {
  std::vector<std::string> lines;
  std::ifstream journal(JournalPath());
  for (std::string line; std::getline(journal, line);) lines.push_back(line);
  return lines;
}

PrinterContextProbe::PrinterContextProbe() {
  g_probeCreated = 0;
  g_probeDeletedDuringRun = 0;
  platform::RegisterPrinterDriver(
      "JOURNAL",
      [](const std::string& device,
         const std::string& port) -> std::unique_ptr<platform::PrinterDriver> {
        auto journal = platform::MakeJournalDriver(device, port);
        if (!journal) return nullptr;
        return std::make_unique<ProbedJournal>(std::move(journal));
      });
}

PrinterContextProbe::~PrinterContextProbe() {
  platform::UnregisterPrinterDriver("JOURNAL");
}

int PrinterContextProbe::created() const {
  return g_probeCreated;
}

int PrinterContextProbe::deletedDuringRun() const {
  return g_probeDeletedDuringRun;
}

std::string Quoted(const std::string& text) {
  return platform::Quoted(text);
}

std::string TextOutLine(int x, int y, const std::string& text) {
  return "TEXTOUT " + std::to_string(x) + " " + std::to_string(y) + " " + Quoted(text);
}

std::string ConfirmationLine(const std::string& printerName, const std::string& answer) {
  return "message " + Quoted("Accessing Default Printer:\n" + printerName + ".  Proceed?") +
         " \"Printing\" MB_YESNO|MB_ICONQUESTION -> " + answer;
}

std::string RefusalLine(const std::string& text, const std::string& caption,
                        const std::string& style) {
  return "message " + Quoted(text) + " " + Quoted(caption) + " " + style + " -> ok";
}

std::string NoPrinterLine(const std::string& why, const std::string& answer) {
  return "message " +
         Quoted(why +
                "\nTo print, make a printer the system's default (lpoptions -d QUEUE), or name "
                "one in the entry device= of the section [windows] of WIN.INI (normally "
                "~/.config/tallivex/win.ini), for example device=Office Laser,CUPS,Office_Laser."
                "\nWrite the report into a PDF file instead?") +
         " \"No Printer\" MB_YESNO|MB_ICONQUESTION -> " + answer;
}

bool ShowedConfirmation(const testing_support::ReplayResult& result) {
  return !result.LinesStartingWith("message \"Accessing Default Printer:").empty();
}

bool ShowedAnyMessage(const testing_support::ReplayResult& result) {
  return !result.LinesStartingWith("message ").empty();
}

}  // namespace reports_test
