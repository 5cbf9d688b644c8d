// The registry report of a fund whose journal text takes several of the
// journal printer's chunks, killed before each of its file calls and with
// the power lost after any prefix of them. Printing changes no file of the
// books: after a crash the next start finds them as they were. What the
// print job's file holds is the start of the job's text, cut where a chunk
// of it, its start or its end was written (a kill), or with the parts that
// never reached the disk missing (a power loss: the file is never synced).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/printer_driver.h"
#include "report_books.h"
#include "support/books_checks.h"
#include "support/crash_harness.h"
#include "support/test_files.h"

namespace reports_test {
namespace {

namespace fs = std::filesystem;
using testing_support::BooksContents;
using testing_support::FolderImage;

constexpr int kRows = 1500;
const std::string kPrint = "menu 106\nfile \"!F0.dbf\"\nanswer yes\n";
const char* const kJournal = "print.journal";

class RegistryReportCrash : public testing::Test {
 protected:
  void SetUp() override {
    // The port relative to the books, so that a copy of them prints beside
    // itself.
    books_.SetDeviceEntry(std::string("Journal Printer,JOURNAL,") + kJournal);
    books_.AddFund("F0", 12.5, 1300, "+");
    for (int row = 0; row < kRows; ++row) {
      char date[16];
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", row % 12 + 1, row % 28 + 1, 93 + row % 7);
      books_.AddTransaction("F0", date, 100 + row, 10 + row % 50, 1 + row % 9,
                            row % 3 == 0 ? "Withdraw" : "Deposit");
    }
    // A first start makes the books' journal, as the books have it once the
    // program ran.
    const auto first = testing_support::RunReplay(books_.dir(), "");
    ASSERT_EQ(first.exitStatus, 0) << first.transcript;
    before_ = testing_support::ReadFolder(books_.dir());
    booksBefore_ = testing_support::ReadBooksContents(books_.dir());

    testing_support::TempDir finished;
    testing_support::WriteFolder(finished.path(), before_);
    const auto run = testing_support::RunReplay(finished.path(), kPrint);
    ASSERT_EQ(run.exitStatus, 0) << run.transcript;
    whole_ = testing_support::ReadFile(finished / kJournal);
    ASSERT_GT(whole_.size(), 2 * platform::kJournalChunkBytes) << "the job spans chunks";
    ASSERT_TRUE(whole_.ends_with("NEWFRAME\nENDDOC\n"));
    // The title names the fund's path, whose folder's name differs from
    // copy to copy (in its last characters only: the names are as long).
    const std::string folder = finished.path().filename().string();
    for (size_t at = whole_.find(folder); at != std::string::npos;
         at = whole_.find(folder, at + 1)) {
      for (size_t i = at; i < at + folder.size(); ++i) free_.push_back(i);
    }
    ASSERT_FALSE(free_.empty());
    startLength_ = whole_.find('\n') + 1;
  }

  // Byte for byte the job's text where the file has it (a folder name's
  // characters aside); `holes` lets bytes that never reached the disk read
  // as zeros.
  bool AgreesWithTheJob(const std::string& printed, bool holes) const {
    if (printed.size() > whole_.size()) return false;
    std::vector<bool> isFree(printed.size());
    for (size_t i : free_)
      if (i < printed.size()) isFree[i] = true;
    for (size_t i = 0; i < printed.size(); ++i) {
      if (printed[i] == whole_[i] || isFree[i] || (holes && printed[i] == '\0')) continue;
      return false;
    }
    return true;
  }

  // The next start finds the books as they were before the report (the
  // print job's file beside them is no file of the books).
  void ExpectBooksAsBefore(const fs::path& dir) const {
    const auto start = testing_support::RunReplay(dir, "");
    EXPECT_EQ(start.exitStatus, 0) << start.transcript;
    BooksContents now = testing_support::ReadBooksContents(dir);
    now.erase(kJournal);
    EXPECT_TRUE(now == booksBefore_) << "printing changed the books";
  }

  ReportBooks books_;
  FolderImage before_;
  BooksContents booksBefore_;
  std::string whole_;         // the job's text without a crash
  std::vector<size_t> free_;  // positions of the folder's name in it
  size_t startLength_ = 0;    // of its STARTDOC line
};

TEST_F(RegistryReportCrash, KilledBeforeEveryCall) {
  std::vector<size_t> lengths;
  const int kills = testing_support::KillBeforeEachCall(
      before_, kPrint, [&](const fs::path& dir, bool, const std::string& crash) {
        SCOPED_TRACE(crash);
        if (fs::exists(dir / kJournal)) {
          const std::string printed = testing_support::ReadFile(dir / kJournal);
          EXPECT_TRUE(AgreesWithTheJob(printed, false)) << "not the start of the job's text";
          // Its start alone, whole chunks, or all but its end.
          const size_t n = printed.size();
          EXPECT_TRUE(n == 0 || n == startLength_ || n % platform::kJournalChunkBytes == 0)
              << n << " bytes";
          lengths.push_back(n);
        }
        ExpectBooksAsBefore(dir);
      });
  EXPECT_GT(kills, 0);
  // The kills met the job at its start and at each of its chunks.
  std::vector<size_t> expected = {0, startLength_};
  for (size_t n = platform::kJournalChunkBytes; n < whole_.size();
       n += platform::kJournalChunkBytes)
    expected.push_back(n);
  for (size_t n : expected)
    EXPECT_GT(std::count(lengths.begin(), lengths.end(), n), 0) << "no kill left " << n << " bytes";
}

TEST_F(RegistryReportCrash, PowerLostAnywhere) {
  size_t images = 0;
  int printedImages = 0;
  testing_support::LosePowerAtEachImage(
      before_, kPrint,
      [&](const fs::path& dir, bool, const std::string& crash) {
        SCOPED_TRACE(crash);
        if (fs::exists(dir / kJournal)) {
          EXPECT_TRUE(AgreesWithTheJob(testing_support::ReadFile(dir / kJournal), true))
              << "bytes the job never printed";
          ++printedImages;
        }
        ExpectBooksAsBefore(dir);
      },
      &images);
  EXPECT_GT(images, 3u);
  EXPECT_GT(printedImages, 0);
}

}  // namespace
}  // namespace reports_test
