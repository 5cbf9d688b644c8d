#include "books/check_books_command.h"

#include <string>

#include "books/book_check.h"
#include "books/book_repair.h"
#include "books/books_journal.h"
#include "books/check_books_dialog.h"
#include "data/file_trouble.h"
#include "data/fund_files.h"
#include "platform/bwcc/bwcc.h"

namespace {

// A check's progress is told for books of more records than this.
constexpr long kLargeBooks = 5000;

void Tell(const std::string& text, UINT icon) {
  MessageBeep(0);
  BWCCMessageBox(nullptr, text.c_str(), "Check Books", MB_OK | icon);
}

void TellProgress(long done, long total) {
  if (total <= kLargeBooks) return;
  Tell("Checking the books: " + std::to_string(done) + " of " + std::to_string(total) + " records",
       MB_ICONASTERISK);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

std::string CheckSummary(const BookCheck& check) {
  const std::string records =
      std::to_string(check.records) + (check.records == 1 ? " record" : " records");
  if (check.clean()) return "The books are sound (" + records + " checked).";
  std::vector<std::string> lines;
  std::size_t repairable = 0;
  for (const BookFinding& finding : check.findings) {
    lines.push_back(finding.Line());
    repairable += finding.repairable() ? 1 : 0;
  }
  const std::size_t found = check.findings.size();
  return std::to_string(found) + (found == 1 ? " finding" : " findings") + " in " + records + ", " +
         std::to_string(repairable) + " of them for Repair:\n" + Lines(lines);
}

void CheckBooksFromMenu(TWindowsObject* mainWindow) {
  // The check opens every file itself; the pair the run holds would be
  // refused to it.
  CloseMasterPair();
  GetApplicationObject()->ExecDialog(new TCheckBooksDialog(mainWindow, "CHECKBOOKS"));
  // A damaged journal that Repair did not set aside leaves the books in an
  // unknown state: the run does not go on over them.
  if (!BooksJournalOpen()) {
    MessageBeep(0);
    BWCCMessageBox(mainWindow->HWindow,
                   (std::string("The journal ") + kBooksJournal +
                    " is still damaged; the books cannot be used until Check Books repairs "
                    "them.\nTALLIVEX ends.")
                       .c_str(),
                   "System Error", MB_OK | MB_ICONHAND);
    PostQuitMessage(1);
    return;
  }
  FileTrouble trouble;
  if (OpenMasterPairForRun(&trouble)) return;
  if (trouble.kind == FileTrouble::kUnavailable) {
    MessageBeep(0);
    BWCCMessageBox(
        mainWindow->HWindow,
        ("Unable to open the TALLIVEX master file " + trouble.file + " again.\nTALLIVEX ends.")
            .c_str(),
        "System Error", MB_OK | MB_ICONHAND);
  } else {
    ShowFileTrouble(mainWindow->HWindow, trouble);
  }
  PostQuitMessage(1);
}

int CheckBooksFromCommandLine(bool repair) {
  BookCheck check = CheckBooks(TellProgress);
  if (repair && !check.clean()) {
    const BookRepair repaired = RepairBooks(check);
    std::vector<std::string> lines;
    if (!repaired.backupFolder.empty())
      lines.push_back("Copies before the repair: " + repaired.backupFolder);
    lines.insert(lines.end(), repaired.changes.begin(), repaired.changes.end());
    if (!lines.empty()) Tell(Lines(lines), MB_ICONASTERISK);
    if (!repaired.done) Tell("The repair stopped: " + repaired.failure + ".", MB_ICONHAND);
    check = CheckBooks(TellProgress);
  }
  Tell(CheckSummary(check), MB_ICONASTERISK);
  return check.clean() ? 0 : 1;
}
