// Reports on a fresh install, with no printer to be had: each report says
// so and offers a PDF file instead, chosen in a save dialog proposed in the
// books folder under the report's name and today's date.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win/printer_driver.h"
#include "report_books.h"
#include "support/replay_harness.h"

namespace platform {
std::unique_ptr<PrinterDriver> MakeJournalDriver(const std::string& device,
                                                 const std::string& port);
}

namespace reports_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A "PDF" driver that writes the job as a journal into the file it is
// given, so that what went where can be read back.
class JournalAsPdf {
 public:
  JournalAsPdf() {
    platform::RegisterPrinterDriver("PDF", [](const std::string& device, const std::string& port) {
      return platform::MakeJournalDriver(device, port);
    });
  }
  ~JournalAsPdf() { platform::UnregisterPrinterDriver("PDF"); }
  JournalAsPdf(const JournalAsPdf&) = delete;
  JournalAsPdf& operator=(const JournalAsPdf&) = delete;
};

// Books with one fund, and a WIN.INI that names no printer.
struct FreshInstall {
  ReportBooks books;
  FreshInstall() {
    books.AddFund("abc", 12.60, 10, "+");
    books.AddTransaction("abc", "01/04/26", 126, 12.60, 10, "Deposit");
    testing_support::WriteFile(books.dir() / "win.ini", "[windows]\n");
  }
  std::string InBooks(const std::string& name) const {
    return (fs::canonical(books.dir()) / name).string();
  }
};

struct ReportCase {
  const char* name;
  const char* command;  // the menu command, and the fund's file where it asks for one
  const char* document;
};
void PrintTo(const ReportCase& c, std::ostream* out) {
  *out << c.name;
}

const char* const kWhy =
    " on: TALLIVEX's WIN.INI names none, and the system has no default printer.";

class NoPrinter : public ::testing::TestWithParam<ReportCase> {};

TEST_P(NoPrinter, SaysSoAndWritesThePdfFileChosen) {
  const ReportCase& c = GetParam();
  JournalAsPdf pdf;
  FreshInstall fresh;
  const std::string document = c.document;
  const auto result = fresh.books.Run(std::string(c.command) + "answer yes\nfile \"report.pdf\"\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(
      NoPrinterLine("There is no printer to print \"" + document + "\"" + kWhy, "yes")))
      << result.transcript;
  EXPECT_TRUE(result.HasLine("savedialog \"*.pdf\" \"Save the Report as PDF\" " +
                             Quoted(fresh.InBooks(document + " 2026-12-22.pdf")) + " -> " +
                             Quoted(fresh.InBooks("report.pdf"))))
      << result.transcript;
  // The file chosen is the printer: no other question, nothing else written.
  EXPECT_EQ(result.LinesStartingWith("message ").size(), 1u) << result.transcript;
  const std::string journal = testing_support::ReadFile(fresh.books.dir() / "report.pdf");
  EXPECT_EQ(journal.rfind("STARTDOC " + Quoted(document) + "\n", 0), 0u) << journal;
  EXPECT_NE(journal.find("TEXTOUT "), std::string::npos) << journal;
  EXPECT_EQ(journal.substr(journal.size() - 7), "ENDDOC\n") << journal;
}

TEST_P(NoPrinter, ACancelledSaveDialogPrintsNothing) {
  const ReportCase& c = GetParam();
  JournalAsPdf pdf;
  FreshInstall fresh;
  const auto result = fresh.books.Run(std::string(c.command) + "answer yes\nfile cancel\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_EQ(result.LinesStartingWith("savedialog ").size(), 1u) << result.transcript;
  EXPECT_EQ(result.LinesStartingWith("message ").size(), 1u) << result.transcript;
  std::vector<std::string> pdfs;
  for (const auto& entry : fs::directory_iterator(fresh.books.dir())) {
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(pdfs, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, NoPrinter,
    ::testing::Values(
        ReportCase{"Overview", "menu 105\n", "Fund Overviews"},
        ReportCase{"Registry", "menu 106\nfile \"!abc.dbf\"\n", "Transaction Registry"},
        ReportCase{"Performance", "menu 132\nfile \"!abc.dbf\"\n", "Fund Performance"}),
    [](const ::testing::TestParamInfo<ReportCase>& param) { return param.param.name; });

// Where no PDF driver is at hand either, the user is told that nothing was
// printed.
TEST(NoPrinterAndNoPdfDriver, SaysThatNothingWasPrinted) {
  FreshInstall fresh;
  const auto result = fresh.books.Run("menu 105\nanswer yes\nfile \"report.pdf\"\nanswer ok\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_THAT(
      result.LinesStartingWith("message "),
      ElementsAre(NoPrinterLine(
                      "There is no printer to print \"Fund Overviews\"" + std::string(kWhy), "yes"),
                  RefusalLine("The report cannot be written into " + fresh.InBooks("report.pdf") +
                                  ": this TALLIVEX has no PDF printer.\nNothing was "
                                  "printed.",
                              "ERROR:  PRINTING FAILED", "MB_OK|MB_ICONHAND")))
      << result.transcript;
  EXPECT_FALSE(fs::exists(fresh.books.dir() / "report.pdf"));
}

}  // namespace
}  // namespace reports_test
