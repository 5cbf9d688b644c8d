#pragma once
// A fresh directory of books for the report tests: funds and transactions
// written with the program's own file recipes before the run, a WIN.INI
// whose default printer is a journal, and the journal read back line by line.

#include <filesystem>
#include <string>
#include <vector>

#include "support/replay_harness.h"

namespace reports_test {

class ReportBooks {
 public:
  ReportBooks();

  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path JournalPath() const { return dir_ / "print.journal"; }
  // The absolute path of a file of the books, as the file dialog gives it.
  std::string PathOf(const std::string& fileName) const { return (dir_ / fileName).string(); }

  // WIN.INI's [windows] device entry, as written.
  void SetDeviceEntry(const std::string& entry);
  // The journal printer with driver options after its file ("VERTRES=279").
  void SetJournalOptions(const std::string& options);

  // A fund with its four files and a master record holding these values.
  void AddFund(const std::string& stem, double nav, double shares, const std::string& trend);
  // A fund's four files without a master record.
  void AddFundFilesOnly(const std::string& stem);
  // A transaction appended to the fund's table with its date key.
  void AddTransaction(const std::string& stem, const std::string& date, double dollars, double nav,
                      double shares, const std::string& action);

  testing_support::ReplayResult Run(const std::string& script) const;

  // The journal's lines; none when the driver never wrote the file.
  std::vector<std::string> JournalLines() const;

 private:
  testing_support::TempDir dir_;
};

// Watches the journal printer's contexts during runs while it lives: how
// many the program created and how many it deleted itself (DeleteDC) before
// its run ended; a context the program kept is only swept away after the run.
class PrinterContextProbe {
 public:
  PrinterContextProbe();
  ~PrinterContextProbe();
  PrinterContextProbe(const PrinterContextProbe&) = delete;
  PrinterContextProbe& operator=(const PrinterContextProbe&) = delete;
  int created() const;
  int deletedDuringRun() const;
};

// Journal lines as the driver writes them.
std::string Quoted(const std::string& text);
std::string TextOutLine(int x, int y, const std::string& text);

// The transcript's line for the printing confirmation, answered so.
std::string ConfirmationLine(const std::string& printerName, const std::string& answer);
// The transcript's line for a refusal that the user acknowledged.
std::string RefusalLine(const std::string& text, const std::string& caption,
                        const std::string& style = "MB_OK|MB_ICONEXCLAMATION");
// The transcript's line for the message that there is no printer, whose
// first line is why, answered so.
std::string NoPrinterLine(const std::string& why, const std::string& answer);
// The transcript shows the printing confirmation.
bool ShowedConfirmation(const testing_support::ReplayResult& result);
// The transcript shows any message box at all.
bool ShowedAnyMessage(const testing_support::ReplayResult& result);

}  // namespace reports_test
