// The journal at start: a journal that cannot be carried out is a message
// naming it or the file, and the program does not run over those books; a
// journal held by another copy stops this one. Nothing is touched then.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "books/books_journal.h"
#include "platform/softc/journal_format.h"
#include "platform/win/quoted_text.h"
#include "support/books_files.h"
#include "support/failing_writes.h"
#include "support/replay_harness.h"

namespace books_test {
namespace {

using platform::Quoted;
using testing_support::BooksBytes;
using testing_support::ReadFile;
using testing_support::RunReplay;
using testing_support::TempDir;
using testing_support::WriteFile;

// A record that writes a blank over the first byte of ACCOUNTS.DBF's
// reserved header area: harmless, and plainly carried out or not.
std::string HarmlessRecord(uint32_t sequence, const std::string& path = "ACCOUNTS.DBF",
                           uint64_t size = 162) {
  // The one range covers the single byte at offset 12, so the record stays readable in a byte
  // comparison of the books. The default size of 162 is the 161-byte header of ACCOUNTS.DBF plus
  // one closing byte, the length of that table with no records.
  softc::JournalEntry entry;
  entry.path = path;
  entry.size = size;
  entry.ranges.push_back({12, std::string(1, '\0')});
  return softc::EncodeJournalRecord(sequence, {entry});
}

struct Refusal {
  const char* label;
  std::string journal;
  std::string text;
  std::string style = "MB_OK|MB_ICONHAND -> ok";  // and the answer the run gives
};
void PrintTo(const Refusal& c, std::ostream* out) {
  *out << c.label;
}

class UnusableJournal : public testing::TestWithParam<Refusal> {};

TEST_P(UnusableJournal, StopsTheProgramAndLeavesEverything) {
  const Refusal& c = GetParam();
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "menu 102\ntype 101 \"abc\"\nclick 1\n").exitStatus, 0);
  WriteFile(dir / kBooksJournal, c.journal);
  const auto before = BooksBytes(dir.path());

  const auto result = RunReplay(dir.path(), "");
  EXPECT_EQ(result.exitStatus, 1) << result.transcript;
  const auto messages = result.LinesStartingWith("message ");
  ASSERT_EQ(messages.size(), 1u) << result.transcript;
  EXPECT_EQ(messages[0], "message " + Quoted(c.text) + " \"System Error\" " + c.style);
  EXPECT_TRUE(result.LinesStartingWith("open ").empty()) << result.transcript;
  EXPECT_EQ(BooksBytes(dir.path()), before);
  EXPECT_EQ(ReadFile(dir / kBooksJournal), c.journal);
}

// One flipped bit in the first record, with an intact record of sequence 2 behind it. The damage
// is therefore not a cut-off tail at the journal's end, and the start must refuse it instead of
// dropping it.
std::string DamagedFirstRecord() {
  std::string first = HarmlessRecord(1);
  first[24] ^= 0x10;
  return first + HarmlessRecord(2);
}

INSTANTIATE_TEST_SUITE_P(
    Start, UnusableJournal,
    testing::Values(
        // Damaged: the check is offered (damaged_journal_test.cpp); without an
        // answer the run ends as a No ends it.
        Refusal{"Damaged", DamagedFirstRecord(),
                "The books cannot be brought up to date: the TALLIVEX journal TALLIVEX.JNL is "
                "damaged.\nTALLIVEX does not run over books in an unknown state; the journal and "
                "the books were left as they are.\nCheck the books now? Repair keeps a copy of "
                "the journal, carries out the operations it can still trust and sets it aside.",
                "MB_YESNO|MB_ICONHAND -> no"},
        Refusal{"FileMissing", HarmlessRecord(1, "!gone.dbf", 13),
                "The books cannot be brought up to date: the TALLIVEX journal TALLIVEX.JNL could "
                "not be carried out in !gone.dbf.\nThe journal was kept; TALLIVEX completes it at "
                "its next start once the file can be written."}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.label); });

// The first run leaves the journal file behind, which the open below relies on, as it passes no
// O_CREAT. The flock belongs to this descriptor and lasts until the close, so it must stay open
// across the whole second run. LOCK_NB makes an already held lock fail the test instead of hanging
// it.
TEST(Start, AJournalHeldByAnotherCopyStopsThisOne) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "").exitStatus, 0);
  const int fd = ::open((dir / kBooksJournal).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  const auto result = RunReplay(dir.path(), "");
  ::close(fd);
  EXPECT_EQ(result.exitStatus, 1) << result.transcript;
  EXPECT_TRUE(result.HasLine(
      "message " +
      Quoted("Unable to open the TALLIVEX journal TALLIVEX.JNL.\nIt is in use by another copy "
             "of TALLIVEX.") +
      " \"System Error\" MB_OK|MB_ICONHAND -> ok"))
      << result.transcript;
}

TEST(Start, ACompleteRecordIsCarriedOutSilentlyBeforeTheBooksAreRead) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "menu 102\ntype 101 \"abc\"\nclick 1\n").exitStatus, 0);
  // The fund's master record as a committed operation left it unapplied:
  // its NAV field set to 12.50.
  softc::JournalEntry entry;
  entry.path = "ACCOUNTS.DBF";
  // Header of 161 bytes, one record of 34 and one closing byte: 196 in all. The 34 are the
  // deletion flag, then name 12, nav 7, shares 13 and up_or_down 1.
  entry.size = 161 + 34 + 1;
  // The nav field starts 13 bytes into the record, after the flag and the 12-byte name, so at
  // offset 174. The text is padded to exactly 7 characters; a longer one would run into the shares
  // field.
  entry.ranges.push_back({161 + 13, "  12.50"});
  WriteFile(dir / kBooksJournal, softc::EncodeJournalRecord(1, {entry}));

  // The row shows $12.50 only if the journal was applied before the fund list read the table,
  // since no step of either script enters a NAV.
  const auto result = RunReplay(dir.path(),
                                "menu 103\nexpect dialog FUNDLIST\n"
                                "expect row 201 0 \"!abc.dbf          $12.50 =     "
                                "        0.000                $0.00\"\nclick 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.LinesStartingWith("message ").empty()) << result.transcript;
  // An emptied journal shows that the record is finished with and will not be applied again at the
  // next start.
  EXPECT_EQ(std::filesystem::file_size(dir / kBooksJournal), 0u);
}

// A missing master index whose rebuild cannot be written leaves nothing
// behind; the next start rebuilds it.
TEST(Start, ARebuildThatFailsLeavesNoIndexAndTheNextStartRebuilds) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "menu 102\ntype 101 \"abc\"\nclick 1\n").exitStatus, 0);
  std::filesystem::remove(dir / "ACCOUNTS.NTX");
  {
    // The failure is limited to the index and to this block. The object must be gone before the
    // second run, which has to be able to write the same file.
    testing_support::FailingWrites failing("ACCOUNTS.NTX");
    const auto result = RunReplay(dir.path(), "");
    EXPECT_EQ(result.exitStatus, 1) << result.transcript;
    EXPECT_FALSE(std::filesystem::exists(dir / "ACCOUNTS.NTX"));
  }
  // The leading answer closes the rebuild message, which comes up before any menu command. The one
  // row in the fund list then shows that the fund is still there after the rebuild.
  const auto result = RunReplay(dir.path(), "answer ok\nmenu 103\nexpect rows 201 1\nclick 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(
      "message \"The index ACCOUNTS.NTX was missing and has been rebuilt from ACCOUNTS.DBF.\" "
      "\"Please Note\" MB_OK|MB_ICONASTERISK -> ok"))
      << result.transcript;
}

}  // namespace
}  // namespace books_test
