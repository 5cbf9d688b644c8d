// Operations over several files: all or nothing, durable at the commit with
// one sync, carried out again from the journal after a crash, and refused
// with the file named when a write or the journal fails.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/file_calls/fault_hooks.h"
#include "platform/softc/journal_format.h"
#include "softc_test_util.h"
#include "support/failing_writes.h"
#include "support/index_walk.h"

namespace softc_test {
namespace {

// Drives a table and its index through journalled operations and judges the outcome three ways: by
// the raw bytes on disk, by what the open handles return, and by the list of file calls the
// library made. The fixture builds the pair while no journal is open, so the tests start from
// settled files. A typical test opens the journal, then the pair, begins, changes, commits or
// aborts, and closes the pair before reading it back. The recovery tests write journal bytes
// themselves and let the opening of the journal carry them out. The last tests do the same with
// journals left by child processes that stop partway.
constexpr int kKilled = 42;

using Entries = testing_support::IndexEntries;

// Every file call the library makes while the object lives.
class CallLog {
 public:
  CallLog() {
    file_calls::RecordFileCalls(
        [this](const file_calls::FileCall& call) { calls.push_back(call); });
  }
  ~CallLog() { file_calls::RecordFileCalls({}); }
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;
  int Count(file_calls::FileCallKind kind) const {
    int n = 0;
    for (const auto& call : calls) n += call.kind == kind ? 1 : 0;
    return n;
  }
  std::vector<file_calls::FileCall> calls;
};

using testing_support::FailingWrites;
using testing_support::FolderImage;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Gives the bare file name, so that tests need not know the temporary folder. The buffer starts
// empty, so the answer is an empty string if the call fills in nothing.
std::string Fault() {
  char name[256] = "";
  SCDJFAULT(name, sizeof name);
  return std::filesystem::path(name).filename().string();
}

// A NAV history pair, t.dbf and t.ntx, holding two entries, and the journal.
class JournalTest : public LibraryTest {
 protected:
  // The later date is added first, so record numbers and key order differ: 01/02/95 is record 1
  // and 01/01/95 is record 2. A walk in key order therefore gives record 2 before record 1, and
  // cannot be mistaken for one in file order.
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_EQ(SCDDCREATE(Path("t.dbf").c_str(), 2, kNavLayout, 6), SC_SUCCESS);
    ASSERT_EQ(SCDCCREATE(Path("t.ntx").c_str(), 67, "DTOS(DATE)", 8, 0), SC_SUCCESS);
    OpenPair();
    Add("01/02/95", 1.5);
    Add("01/01/95", 2.5);
    ClosePair();
    // Taken after the close, so that it holds the finished files that later snapshots are compared
    // with.
    before_ = Snapshot();
  }

  // A failed ASSERT here leaves this helper alone; the calling test goes on with whatever the
  // handles hold.
  void OpenPair() {
    ASSERT_EQ(SCDDOPENX(&table_, Path("t.dbf").c_str(), 0), SC_SUCCESS);
    ASSERT_EQ(SCDCOPENX(&index_, Path("t.ntx").c_str(), 0), SC_SUCCESS);
  }
  void ClosePair() {
    EXPECT_EQ(SCDDCLOSE(table_), SC_SUCCESS);
    EXPECT_EQ(SCDCCLOSE(index_), SC_SUCCESS);
  }
  // Opening also carries out what the journal file still holds, which is what the recovery tests
  // call it for.
  int16_t OpenJournal() { return SCDJOPEN(Path("books.jnl").c_str()); }

  // Appends a record and its key; the first failing result, else 0.
  int16_t Add(const char* date, double nav) {
    SCDDFPUT(table_, 0, date);
    SCDDFPUT(table_, 1, &nav);
    int32_t record = 0;
    // The record goes in first because its number is part of the index entry. If it fails, the
    // index is not touched.
    if (int16_t r = SCDDRPUT(table_, &record, SC_ADD); r != SC_SUCCESS) return r;
    char key[9];
    // Turns the date into the sortable form the index uses: 01/03/95 becomes 19950103, eight
    // digits and the terminator.
    SCDCKDATE(key, date, 1);
    // A negative result of any kind is reported as SC_WRITEFAIL; zero and the positive warnings
    // count as success.
    return SCDCKADD(index_, key, record) < 0 ? SC_WRITEFAIL : SC_SUCCESS;
  }

  Entries Walk() const { return testing_support::EntriesOf(index_); }

  // The files of the folder but the journal.
  FolderImage Snapshot() const {
    FolderImage files = testing_support::ReadFolderFiles(dir_.path());
    files.erase("books.jnl");
    return files;
  }

  // The pair as a reader finds it through the library.
  struct Books {
    uint32_t count = 0;
    Entries entries;
    // Compares the count and the entries together, so a record without its key, or a key without
    // its record, makes two states unequal.
    bool operator==(const Books&) const = default;
  };
  // Opens the pair itself, so the caller must have closed it: a file that is already open is
  // refused. Both handles are replaced and are closed again on return.
  Books Read() {
    OpenPair();
    // The count comes straight from the table's header on disk, four bytes at offset 4, and the
    // entries come through the index.
    Books books{U32At(ReadBytes(Path("t.dbf")), 4), Walk()};
    ClosePair();
    return books;
  }

  int16_t table_ = -1;
  int16_t index_ = -1;
  FolderImage before_;
};

const Entries kTwoEntries{{"19950101", 2}, {"19950102", 1}};
const Entries kThreeEntries{{"19950101", 2}, {"19950102", 1}, {"19950103", 3}};

TEST_F(JournalTest, ACommitReachesEveryFileWithOneSyncAndTheCloseSyncsNothing) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  CallLog log;
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
  // Nothing reaches a data file before the commit; reads see the change.
  EXPECT_EQ(Snapshot(), before_);
  EXPECT_EQ(Walk(), kThreeEntries);
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  ClosePair();
  EXPECT_EQ(log.Count(file_calls::FileCallKind::kSync), 1);
  EXPECT_EQ(log.Count(file_calls::FileCallKind::kSyncFolder), 0);
  // The sync is the journal's, and comes before any change to the pair (room
  // for its growth is reserved at the write, which changes no contents).
  size_t sync = 0;
  while (sync < log.calls.size() && log.calls[sync].kind != file_calls::FileCallKind::kSync) ++sync;
  ASSERT_LT(sync, log.calls.size());
  EXPECT_TRUE(log.calls[sync].path.ends_with("/books.jnl"));
  for (size_t i = 0; i < sync; ++i) {
    EXPECT_TRUE(log.calls[i].path.ends_with("/books.jnl") ||
                log.calls[i].kind == file_calls::FileCallKind::kReserve)
        << log.calls[i].path;
  }
  EXPECT_EQ(Read(), (Books{3, kThreeEntries}));

  // The checkpoint syncs what changed and empties the journal.
  log.calls.clear();
  ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
  EXPECT_EQ(log.Count(file_calls::FileCallKind::kSync), 3);  // t.dbf, t.ntx, the journal
  EXPECT_EQ(std::filesystem::file_size(Path("books.jnl")), 0u);
}

TEST_F(JournalTest, ReadingWritesAndSyncsNothing) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  // Covers the opens and closes of the pair and the close of the journal: with no operation
  // committed, there is nothing for the checkpoint to do.
  CallLog log;
  OpenPair();
  EXPECT_EQ(SCDDRGET(table_, 2), SC_SUCCESS);
  EXPECT_EQ(Walk(), kTwoEntries);
  ClosePair();
  ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
  EXPECT_TRUE(log.calls.empty());
}

// Growth is reserved at the write, in whole blocks up to the end the change
// needs, and what is left beyond the end is given back at the checkpoint.
TEST_F(JournalTest, RoomIsReservedAsAChangeNeedsItAndGivenBackAtTheCheckpoint) {
  constexpr uint64_t kBlock = 4096;
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  CallLog log;
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  // 300 records of 16 bytes: the table grows past its first block.
  for (int n = 0; n < 300; ++n) {
    char date[9];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + n / 28 % 12, 1 + n % 28, 96 + n / 336);
    ASSERT_EQ(Add(date, 1.0 + n), SC_SUCCESS) << date;
  }
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  ClosePair();
  for (const char* name : {"t.dbf", "t.ntx"}) {
    SCOPED_TRACE(name);
    const uint64_t size = std::filesystem::file_size(Path(name));
    const uint64_t blocks = (size + kBlock - 1) / kBlock * kBlock;
    uint64_t reserved = 0;
    for (const file_calls::FileCall& call : log.calls) {
      if (call.kind != file_calls::FileCallKind::kReserve || !call.path.ends_with(name)) continue;
      EXPECT_EQ(call.offset % kBlock, 0u);
      EXPECT_GT(call.offset, reserved);
      reserved = call.offset;
    }
    EXPECT_EQ(reserved, blocks);
  }
  log.calls.clear();
  ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
  EXPECT_GE(log.Count(file_calls::FileCallKind::kGiveBack), 1);
  for (const char* name : {"t.dbf", "t.ntx"}) {
    struct stat st {};
    ASSERT_EQ(::stat(Path(name).c_str(), &st), 0);
    const uint64_t blocks = (static_cast<uint64_t>(st.st_size) + kBlock - 1) / kBlock * kBlock;
    EXPECT_LE(static_cast<uint64_t>(st.st_blocks) * 512, blocks) << name;
  }
}

TEST_F(JournalTest, ARollbackLeavesTheFilesAndTheOpenHandlesAsBefore) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
  // The operation adds, removes a key, marks a record deleted and makes a file, so that the
  // rollback has each kind of change to undo.
  ASSERT_EQ(SCDCKDEL(index_, "19950101", 2), SC_SUCCESS);
  ASSERT_EQ(SCDDRDEL(table_, 1), SC_SUCCESS);
  ASSERT_EQ(SCDDCREATE(Path("new.dbf").c_str(), 2, kNavLayout, 6), SC_SUCCESS);
  ASSERT_EQ(SCDFDELETE(Path("t.ntx").c_str()), SC_BADOPEN);  // open: not removed
  ASSERT_EQ(SCDJABORT(), SC_SUCCESS);

  // Also shows that new.dbf was never made, since an extra name would make the maps differ.
  EXPECT_EQ(Snapshot(), before_);
  // The pair has not been reopened, so what the handles remember must have gone back as well, not
  // just the files.
  EXPECT_EQ(Walk(), kTwoEntries);
  EXPECT_EQ(SCDDRGET(table_, 3), SC_BADSEEK);
  EXPECT_EQ(SCDDRGET(table_, 1), SC_SUCCESS);  // not deleted
  // The handles work on: the next record is number 3 again.
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  ClosePair();
  EXPECT_EQ(Read(), (Books{3, kThreeEntries}));
}

TEST_F(JournalTest, FilesAreMadeAndRemovedOnlyByTheCommit) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(SCDDCREATE(Path("n.dbf").c_str(), 2, kNavLayout, 6), SC_SUCCESS);
  ASSERT_EQ(SCDCCREATE(Path("n.ntx").c_str(), 67, "DTOS(DATE)", 8, 0), SC_SUCCESS);
  // An operation never makes a file over one that exists.
  EXPECT_EQ(SCDDCREATE(Path("t.dbf").c_str(), 2, kNavLayout, 6), SC_BADOPEN);
  // Accepted here because the index is not open; the rollback test has it open and is refused.
  EXPECT_EQ(SCDFDELETE(Path("t.ntx").c_str()), SC_SUCCESS);
  EXPECT_EQ(SCDFDELETE(Path("none.dbf").c_str()), SC_NOFILE);
  // The new pair is used inside the operation; the disk has none of it yet.
  int16_t t = -1, x = -1;
  ASSERT_EQ(SCDDOPENX(&t, Path("n.dbf").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, Path("n.ntx").c_str(), 0), SC_SUCCESS);
  // The file is still on disk at this point, but the operation already counts it as gone.
  EXPECT_EQ(SCDCOPENX(&index_, Path("t.ntx").c_str(), 0), SC_BADOPEN);  // removed
  const double nav = 4;
  SCDDFPUT(t, 0, "02/01/95");
  SCDDFPUT(t, 1, &nav);
  int32_t record = 0;
  ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "19950201", record), SC_SUCCESS);
  EXPECT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  EXPECT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  // Taken after the new files were filled and closed: closing them inside an operation puts
  // nothing on disk either.
  EXPECT_EQ(Snapshot(), before_);
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);

  EXPECT_FALSE(std::filesystem::exists(Path("t.ntx")));
  // Opened afresh after the commit, so the record and key now come from the files that the commit
  // made.
  ASSERT_EQ(SCDDOPENX(&t, Path("n.dbf").c_str(), 0), SC_SUCCESS);
  EXPECT_EQ(SCDDRGET(t, 1), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, Path("n.ntx").c_str(), 0), SC_SUCCESS);
  char key[16];
  ASSERT_EQ(SCDCKTOP(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "19950201");
  SCDDCLOSE(t);
  SCDCCLOSE(x);
  // Made, then removed again by one operation: nothing at all.
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(SCDDCREATE(Path("brief.dbf").c_str(), 2, kNavLayout, 6), SC_SUCCESS);
  ASSERT_EQ(SCDFDELETE(Path("brief.dbf").c_str()), SC_SUCCESS);
  // Starts just before the commit. As the file's making and removal cancel out, not even the
  // journal gets a record.
  CallLog log;
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(Path("brief.dbf")));
}

// A folder reached through a link is the same folder: the file is the same
// file, and an operation writes it.
TEST_F(JournalTest, AFileNamedThroughALinkToItsFolderIsTheSameFile) {
  // The link lies in the folder and points to that same folder, so t.dbf and link/t.dbf are two
  // paths to one file.
  std::filesystem::create_directory_symlink(dir_.path(), Path("link"));
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  int16_t again = -1;
  EXPECT_EQ(SCDDOPENX(&again, Path("link/t.dbf").c_str(), 0), SC_BADOPEN);  // open already
  // Closed first because a second open of the same file is refused, by whichever path.
  SCDDCLOSE(table_);
  ASSERT_EQ(SCDDOPENX(&table_, Path("link/t.dbf").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  ClosePair();
  // Reads by the plain path what was written by the path through the link.
  EXPECT_EQ(Read(), (Books{3, kThreeEntries}));
}

TEST_F(JournalTest, OperationsNeedTheJournalAndDoNotNest) {
  // Two different refusals: SC_JOURNAL when no journal is open, and SC_BADSTATE when the call does
  // not fit the operation's state, such as a commit with none begun or a second begin.
  EXPECT_EQ(SCDJBEGIN(), SC_JOURNAL);
  EXPECT_EQ(SCDJCOMMIT(), SC_BADSTATE);
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  EXPECT_EQ(SCDJBEGIN(), SC_BADSTATE);
  EXPECT_EQ(SCDJABORT(), SC_SUCCESS);
  EXPECT_EQ(SCDJABORT(), SC_BADSTATE);
}

// A write refused by the disk fails at its call, so that the caller rolls
// back; a commit after it commits nothing.
TEST_F(JournalTest, AFullDiskFailsTheWriteAtItsCallAndTheOperationIsNeverCommitted) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  // Made after the pair is open, and alive until the test ends, so the pair is also closed with
  // the disk still refusing.
  FailingWrites failing("t.ntx");
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  // The table took the record before the index refused the key, so the operation is half done at
  // this point and must not be committed.
  EXPECT_EQ(Add("01/03/95", 3.25), SC_WRITEFAIL);
  EXPECT_EQ(Fault(), "t.ntx");
  // The list stays empty through the commit: it gives up before it writes anything, the journal
  // included.
  CallLog log;
  EXPECT_EQ(SCDJCOMMIT(), SC_WRITEFAIL);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(Fault(), "t.ntx");
  // No SCDJABORT was called. The refused commit itself has undone the record and ended with the
  // handles at two entries.
  EXPECT_EQ(Walk(), kTwoEntries);
  EXPECT_EQ(SCDDRGET(table_, 3), SC_BADSEEK);
  ClosePair();
  EXPECT_EQ(Snapshot(), before_);
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenRollsTheOperationBack) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  {
    // Limited to this block, so that the journal can be written again for the second operation.
    FailingWrites failing("books.jnl");
    ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
    // Succeeds although the journal refuses writes, because the journal is first written at the
    // commit.
    ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
    EXPECT_EQ(SCDJCOMMIT(), SC_WRITEFAIL);
    EXPECT_EQ(Fault(), "books.jnl");
    EXPECT_EQ(Walk(), kTwoEntries);
  }
  // The same record is added again. Had the failed commit left anything behind, the count would
  // end at 4 instead of 3.
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  ClosePair();
  EXPECT_EQ(Read(), (Books{3, kThreeEntries}));
}

// The commit is made, but a file refuses to take it: the operation stands
// (the journal holds it), the open handles see it, nothing new starts, and
// the next start completes the file.
TEST_F(JournalTest, AFileThatRefusesACommittedOperationGetsItAtTheNextStart) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  {
    ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
    ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
    // Set up after the Add, which would otherwise fail at its own call and leave nothing to
    // commit.
    FailingWrites failing("t.ntx");
    EXPECT_EQ(SCDJCOMMIT(), SC_UNAPPLIED);
    EXPECT_EQ(Fault(), "t.ntx");
    // The index file lacks the third entry, yet the handle shows it, since the committed operation
    // counts as done.
    EXPECT_EQ(Walk(), kThreeEntries);
    EXPECT_EQ(SCDJBEGIN(), SC_JOURNAL);
    ClosePair();
    // The library's end reports that a file is still incomplete, and the journal is kept with the
    // operation in it.
    EXPECT_EQ(SCDTERM(), SC_JOURNAL);
  }
  EXPECT_GT(std::filesystem::file_size(Path("books.jnl")), 0u);
  ASSERT_EQ(SCDINIT(20, 0), SC_SUCCESS);
  // The refusal ended with the block above, so the recovery can now write t.ntx; the journal is
  // emptied once that is done.
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  EXPECT_EQ(Read(), (Books{3, kThreeEntries}));
  EXPECT_EQ(std::filesystem::file_size(Path("books.jnl")), 0u);
}

TEST_F(JournalTest, AWriteOutsideAnOperationPutsTheHeldFileOnDiskFirst) {
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  OpenPair();
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(Add("01/03/95", 3.25), SC_SUCCESS);
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  CallLog log;
  ASSERT_EQ(SCDCKDEL(index_, "19950103", 3), SC_SUCCESS);
  // The journal was emptied before the index was written behind it.
  size_t truncated = log.calls.size(), written = log.calls.size();
  for (size_t i = 0; i < log.calls.size(); ++i) {
    const auto& call = log.calls[i];
    if (call.kind == file_calls::FileCallKind::kTruncate && call.path.ends_with("books.jnl"))
      truncated = std::min(truncated, i);
    if (call.kind == file_calls::FileCallKind::kWrite && call.path.ends_with("t.ntx"))
      written = std::min(written, i);
  }
  EXPECT_LT(truncated, written);
  EXPECT_EQ(std::filesystem::file_size(Path("books.jnl")), 0u);
  ClosePair();
  EXPECT_EQ(Read(), (Books{3, kTwoEntries}));
}

// A long session over many files holds only so many of them: a checkpoint
// lets them go before the descriptors run out.
TEST_F(JournalTest, ManyChangedFilesAreLetGoByACheckpoint) {
  constexpr int kTables = 80;
  for (int i = 0; i < kTables; ++i) {
    const std::string name = Path("m" + std::to_string(i) + ".dbf");
    ASSERT_EQ(SCDDCREATE(name.c_str(), 2, kNavLayout, 6), SC_SUCCESS);
  }
  // Counts this process's open descriptors. The one used to read the folder is counted as well,
  // but equally each time, so it drops out of the differences.
  auto open_descriptors = [] {
    int n = 0;
    for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
      ++n;
    return n;
  };
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  // Taken with the journal open, so its descriptor is part of the base.
  const int base = open_descriptors();
  int most = 0;
  for (int i = 0; i < kTables; ++i) {
    int16_t t = -1;
    ASSERT_EQ(SCDDOPENX(&t, Path("m" + std::to_string(i) + ".dbf").c_str(), 0), SC_SUCCESS);
    ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
    const double nav = i;
    SCDDFPUT(t, 0, "01/01/95");
    SCDDFPUT(t, 1, &nav);
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
    ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
    ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
    // Measured after the table is closed, so the surplus is what the library itself keeps open for
    // files changed since the last checkpoint.
    most = std::max(most, open_descriptors() - base);
  }
  // Holding on to each changed file would bring the surplus to 80; staying under 70 needs at least
  // one checkpoint on the way.
  EXPECT_LT(most, kTables - 10);
  EXPECT_EQ(SCDJCLOSE(), SC_SUCCESS);
  EXPECT_EQ(open_descriptors(), base - 1);  // the journal's own
  // Each table must hold its one record, whether a checkpoint during the loop or the closing of
  // the journal settled it.
  for (int i = 0; i < kTables; ++i)
    EXPECT_EQ(U32At(ReadBytes(Path("m" + std::to_string(i) + ".dbf")), 4), 1u) << i;
}

// --- Recovery from the journal's bytes ---------------------------------

// A record that sets the first record's NAV field of t.dbf to `nav`.
std::string NavRecord(uint32_t sequence, const std::string& nav) {
  softc::JournalEntry entry;
  entry.path = "t.dbf";
  // A 97-byte header (32, plus 32 for each of two fields, plus 1), two records of 16 bytes and one
  // end byte, 130 in all.
  entry.size = 97 + 2 * 16 + 1;
  // The field starts at byte 106: after the header come one byte for the deletion mark and eight
  // for the date.
  entry.ranges.push_back({97 + 9, nav});
  return softc::EncodeJournalRecord(sequence, {entry});
}

std::string NavOfRecordOne(const std::string& path) {
  const std::vector<unsigned char> b = ReadBytes(path);
  // Bytes 106 to 112, the same seven that NavRecord sets; the record ends at 97 + 16.
  return std::string(b.begin() + 97 + 9, b.begin() + 97 + 16);
}

TEST_F(JournalTest, RecoveryCarriesOutEveryCompleteRecordAndDropsATornTail) {
  const std::string first = NavRecord(7, "   8.00");
  const std::string second = NavRecord(8, "   9.00");
  struct Tail {
    const char* label;
    std::string bytes;
  };
  std::string flipped = second;
  flipped[flipped.size() - 1] ^= 0x01;
  const Tail tails[] = {
      {"nothing", ""},
      {"one byte", second.substr(0, 1)},
      {"the header", second.substr(0, 16)},
      {"half the body", second.substr(0, second.size() / 2)},
      {"all but the checksum", second.substr(0, second.size() - 4)},
      {"a wrong checksum", flipped},
  };
  for (const Tail& tail : tails) {
    SCOPED_TRACE(tail.label);
    WriteFile(Path("t.dbf"), before_.at("t.dbf"));
    const std::string journal = first + tail.bytes;
    WriteBytes(Path("books.jnl"), std::vector<unsigned char>(journal.begin(), journal.end()));
    ASSERT_EQ(OpenJournal(), SC_SUCCESS);
    EXPECT_EQ(NavOfRecordOne(Path("t.dbf")), "   8.00");
    EXPECT_EQ(std::filesystem::file_size(Path("books.jnl")), 0u);
    ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
  }
}

TEST_F(JournalTest, AJournalDamagedBeforeItsEndIsRefusedAndKept) {
  std::string damaged = NavRecord(7, "   8.00");
  // Byte 20 lies behind the 16-byte header, so the contents no longer match the checksum.
  damaged[20] ^= 0x40;
  struct Case {
    const char* label;
    std::string journal;
  };
  // A crash while appending can spoil the end of the journal alone. Damage with a good record
  // behind it, or a step from 7 to 9, means something else was lost, so it is not treated as a
  // torn tail.
  const Case cases[] = {
      {"a damaged record before a good one", damaged + NavRecord(8, "   9.00")},
      {"a record missing between two", NavRecord(7, "   8.00") + NavRecord(9, "   9.00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteBytes(Path("books.jnl"), std::vector<unsigned char>(c.journal.begin(), c.journal.end()));
    EXPECT_EQ(OpenJournal(), SC_BADJOURNAL);
    EXPECT_EQ(Fault(), "books.jnl");
    // In the second case record 7 is sound by itself and still is not carried out: the journal is
    // judged as a whole before any file is changed.
    EXPECT_EQ(Snapshot(), before_);
    const std::vector<unsigned char> kept = ReadBytes(Path("books.jnl"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), c.journal);
    // A refused journal does not count as open.
    EXPECT_EQ(SCDJBEGIN(), SC_JOURNAL);
  }
}

// A damaged journal: what is left of it is told, and a salvage carries out
// the records before the damage (whole and in sequence), not those after
// it, and leaves the journal empty and open for the next operation.
TEST_F(JournalTest, ADamagedJournalIsSalvagedUpToItsDamage) {
  const std::string first = NavRecord(7, "   8.00");
  std::string damaged = NavRecord(8, "   7.00");
  damaged[20] ^= 0x40;
  softc::JournalEntry elsewhere;
  elsewhere.path = "../escape.dbf";
  elsewhere.action = softc::JournalAction::kCreate;
  elsewhere.size = 4;
  elsewhere.ranges.push_back({0, "evil"});
  struct Case {
    const char* label;
    std::string journal;
    int32_t records, later;
    int64_t damageAt;
    const char* nav;  // of record one after the salvage
  };
  const Case cases[] = {
      {"garbage between two records", first + "garbage" + NavRecord(8, "   9.00"), 1, 1,
       static_cast<int64_t>(first.size()), "   8.00"},
      {"a damaged record before a good one", first + damaged + NavRecord(9, "   9.00"), 1, 1,
       static_cast<int64_t>(first.size()), "   8.00"},
      {"a record missing between two", first + NavRecord(9, "   9.00"), 1, 1,
       static_cast<int64_t>(first.size()), "   8.00"},
      {"damage before the first record", "garbage" + first, 0, 1, 0, "   1.50"},
      {"a record naming a file elsewhere",
       first + softc::EncodeJournalRecord(8, {elsewhere}) + NavRecord(9, "   9.00"), 1, 2,
       static_cast<int64_t>(first.size()), "   8.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteBytes(Path("books.jnl"), std::vector<unsigned char>(c.journal.begin(), c.journal.end()));
    SCDJINSPECTION inspection{};
    ASSERT_EQ(SCDJINSPECT(Path("books.jnl").c_str(), &inspection), SC_SUCCESS);
    EXPECT_EQ(inspection.damaged, 1);
    EXPECT_EQ(inspection.records, c.records);
    EXPECT_EQ(inspection.later, c.later);
    EXPECT_EQ(inspection.damageAt, c.damageAt);
    EXPECT_EQ(inspection.size, static_cast<int64_t>(c.journal.size()));
    EXPECT_EQ(inspection.open, 0);

    int32_t carried = -1;
    ASSERT_EQ(SCDJSALVAGE(Path("books.jnl").c_str(), &carried), SC_SUCCESS);
    EXPECT_EQ(carried, c.records);
    EXPECT_EQ(NavOfRecordOne(Path("t.dbf")), c.nav);
    EXPECT_EQ(std::filesystem::file_size(Path("books.jnl")), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "escape.dbf"));
    ASSERT_EQ(SCDJINSPECT(Path("books.jnl").c_str(), &inspection), SC_SUCCESS);
    EXPECT_EQ(inspection.damaged, 0);
    EXPECT_EQ(inspection.open, 1);
    EXPECT_EQ(inspection.damageAt, -1);
    // The journal serves the next operation.
    ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
    EXPECT_EQ(SCDJCOMMIT(), SC_SUCCESS);
    ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
    // A sound journal is salvaged as it is opened: nothing is dropped.
    ASSERT_EQ(SCDJSALVAGE(Path("books.jnl").c_str(), &carried), SC_SUCCESS);
    EXPECT_EQ(carried, 0);
    ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
    WriteFile(Path("t.dbf"), before_.at("t.dbf"));
  }
}

TEST_F(JournalTest, AJournalNamingAFileElsewhereIsRefusedAndNothingIsWrittenThere) {
  // The folder exists, so a create in it could succeed; the refusal must come from the name.
  std::filesystem::create_directory(Path("sub"));
  const std::string outside = Path("sub/escape.dbf");
  for (const std::string& name :
       {std::string("../escape.dbf"), outside, std::string("sub/escape.dbf")}) {
    SCOPED_TRACE(name);
    softc::JournalEntry entry;
    entry.path = name;
    // A create, so that the file's absence cannot be the reason for the refusal.
    entry.action = softc::JournalAction::kCreate;
    entry.size = 4;
    entry.ranges.push_back({0, "evil"});
    const std::string journal = softc::EncodeJournalRecord(1, {entry});
    WriteBytes(Path("books.jnl"), std::vector<unsigned char>(journal.begin(), journal.end()));
    EXPECT_EQ(OpenJournal(), SC_BADJOURNAL);
    EXPECT_EQ(Fault(), "books.jnl");
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "escape.dbf"));
  }
  // Nor does an operation change a file outside the journal's folder.
  std::filesystem::remove(Path("books.jnl"));
  ASSERT_EQ(OpenJournal(), SC_SUCCESS);
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  EXPECT_EQ(SCDDCREATE(outside.c_str(), 2, kNavLayout, 6), SC_BADOPEN);
  // The refused create does not spoil the operation, unlike a write that fails: the commit still
  // succeeds.
  EXPECT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(JournalTest, ARecordForAMissingFileIsRefusedUnlessALaterOneRemovesIt) {
  softc::JournalEntry gone;
  gone.path = "gone.dbf";
  // The action is left at its default, which expects the file to exist, unlike kCreate.
  gone.size = 4;
  gone.ranges.push_back({0, "abcd"});
  const std::string refused = softc::EncodeJournalRecord(1, {gone});
  WriteBytes(Path("books.jnl"), std::vector<unsigned char>(refused.begin(), refused.end()));
  // The journal is well formed, so the result differs from that for a damaged one and the fault
  // names the missing file. The journal keeps its full length for another try.
  EXPECT_EQ(OpenJournal(), SC_JOURNAL);
  EXPECT_EQ(Fault(), "gone.dbf");
  EXPECT_EQ(std::filesystem::file_size(Path("books.jnl")), refused.size());

  softc::JournalEntry removal;
  removal.path = "gone.dbf";
  removal.action = softc::JournalAction::kRemove;
  // Record 2 explains the absence: an earlier recovery may have removed the file and stopped
  // before emptying the journal. Record 1 can then be passed over, and record 3 must still be
  // carried out.
  const std::string overtaken =
      refused + softc::EncodeJournalRecord(2, {removal}) + NavRecord(3, "   7.00");
  WriteBytes(Path("books.jnl"), std::vector<unsigned char>(overtaken.begin(), overtaken.end()));
  EXPECT_EQ(OpenJournal(), SC_SUCCESS);
  EXPECT_EQ(NavOfRecordOne(Path("t.dbf")), "   7.00");
  EXPECT_FALSE(std::filesystem::exists(Path("gone.dbf")));
}

// --- Kills at every point ------------------------------------------------

class JournalKill : public JournalTest {
 protected:
  // Runs work in a child killed before its mutating call n; the child tells
  // whether the journal had been synced. {exit status, synced}.
  template <typename Work>
  std::pair<int, bool> RunChild(long n, Work work) {
    int channel[2];
    if (pipe(channel) != 0) return {-1, false};
    const pid_t child = fork();
    if (child == 0) {
      close(channel[0]);
      SCDTERM();
      SCDINIT(20, 0);
      file_calls::RecordFileCalls([&](const file_calls::FileCall& call) {
        const char synced = 1;
        if (call.kind == file_calls::FileCallKind::kSync && call.path.ends_with("books.jnl") &&
            write(channel[1], &synced, 1) != 1)
          _exit(99);
      });
      file_calls::ExitBeforeCall(n, kKilled);
      work();
      file_calls::ExitBeforeCall(0, 0);
      _exit(0);
    }
    close(channel[1]);
    bool synced = false;
    char c = 0;
    while (read(channel[0], &c, 1) == 1) synced = true;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, synced};
  }

  void PutBack(const FolderImage& files, const std::string& journal) {
    testing_support::WriteFolder(dir_.path(), files);
    WriteFile(Path("books.jnl"), journal);
  }

  // The operation: two entries in t.dbf/t.ntx, a new file, a removed one.
  void Operation() {
    if (OpenJournal() != SC_SUCCESS) _exit(98);
    OpenPair();
    if (SCDJBEGIN() != SC_SUCCESS || Add("01/03/95", 3.25) != SC_SUCCESS ||
        Add("01/04/95", 4.25) != SC_SUCCESS ||
        SCDDCREATE(Path("made.dbf").c_str(), 2, kNavLayout, 6) != SC_SUCCESS ||
        SCDFDELETE(Path("old.dbf").c_str()) != SC_SUCCESS || SCDJCOMMIT() != SC_SUCCESS)
      _exit(97);
    SCDDCLOSE(table_);
    SCDCCLOSE(index_);
    if (SCDTERM() != SC_SUCCESS) _exit(96);
  }

  // After recovery: the books as before or after the operation.
  enum class State { kBefore, kAfter, kNeither };
  // Opening the journal performs the recovery. The books, the new file and the removed one must
  // all agree on one state; any mixture is kNeither.
  State Recovered() {
    if (OpenJournal() != SC_SUCCESS) return State::kNeither;
    const Books books = Read();
    const bool made = std::filesystem::exists(Path("made.dbf"));
    const bool old = std::filesystem::exists(Path("old.dbf"));
    EXPECT_EQ(SCDJCLOSE(), SC_SUCCESS);
    if (books == Books{2, kTwoEntries} && !made && old) return State::kBefore;
    const Entries four{{"19950101", 2}, {"19950102", 1}, {"19950103", 3}, {"19950104", 4}};
    if (books == Books{4, four} && made && !old) return State::kAfter;
    return State::kNeither;
  }
};

TEST_F(JournalKill, EveryKillLeavesTheOperationWholeOrNotAtAllAndDoneOnceSynced) {
  WriteFile(Path("old.dbf"), before_.at("t.dbf"));
  const auto start = Snapshot();
  int kills = 0, afterSync = 0;
  FolderImage committed;
  std::string committedJournal;
  for (long n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "killed before call " << n);
    PutBack(start, {});
    const auto [status, synced] = RunChild(n, [this] { Operation(); });
    if (status == 0) break;
    ASSERT_EQ(status, kKilled);
    ++kills;
    if (synced && committed.empty()) {
      committed = Snapshot();  // the journal holds the operation; the files lack it
      committedJournal = ReadFile(Path("books.jnl"));
    }
    const State state = Recovered();
    ASSERT_NE(state, State::kNeither);
    if (synced) {
      ++afterSync;
      ASSERT_EQ(state, State::kAfter);
    }
  }
  EXPECT_GT(afterSync, 5);
  EXPECT_GT(kills, afterSync);

  // A recovery killed at any point is completed by the next one.
  ASSERT_FALSE(committed.empty());
  for (long n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "recovery killed before call " << n);
    PutBack(committed, committedJournal);
    const auto [status, synced] = RunChild(n, [this] {
      if (OpenJournal() != SC_SUCCESS) _exit(95);
      SCDTERM();
    });
    if (status == 0) break;
    ASSERT_EQ(status, kKilled);
    ASSERT_EQ(Recovered(), State::kAfter);
  }
}

}  // namespace
}  // namespace softc_test

namespace softc_test {
namespace {

// A record's bytes as the journal has always laid them out: the mark, the
// body's length, the sequence, the entries (action, path, size, ranges),
// then the CRC of everything before it. Spelled out here so that a faster
// encoding can never change what a journal written before it holds.
TEST(JournalRecordLayout, EveryFieldInItsPlaceAndTheRecordReadBack) {
  auto le = [](uint64_t v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  softc::JournalEntry modify{softc::JournalAction::kModify, "a.dbf", 300, {{4, "xy"}, {200, "z"}}};
  softc::JournalEntry remove{softc::JournalAction::kRemove, "b.ntx", 0, {}};
  const std::string body = le(2, 4) +                                             //
                           le(1, 1) + le(5, 2) + "a.dbf" + le(300, 8) + le(2, 4) +  //
                           le(4, 8) + le(2, 4) + "xy" + le(200, 8) + le(1, 4) + "z" +
                           le(4, 1) + le(5, 2) + "b.ntx" + le(0, 8) + le(0, 4);
  std::string expected = std::string("TLVXJNL1") + le(body.size(), 4) + le(7, 4) + body;
  expected += le(softc::Crc32(expected.data(), expected.size()), 4);
  const std::string record = softc::EncodeJournalRecord(7, {modify, remove});
  EXPECT_EQ(record, expected);
  const softc::JournalContents read = softc::DecodeJournal(record);
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].sequence, 7u);
  ASSERT_EQ(read.records[0].entries.size(), 2u);
  EXPECT_EQ(read.records[0].entries[0].ranges[1].bytes, "z");
  EXPECT_EQ(read.records[0].entries[1].path, "b.ntx");
}

}  // namespace
}  // namespace softc_test

namespace softc_test {
namespace {

// A record handed out in pieces is the record: whatever the piece size, the
// pieces joined are the bytes of the record made whole, no piece is longer
// than asked, and a range given in many parts (an overlay's pages) is
// written as the same range given in one.
TEST(JournalRecordPieces, JoinedTheyAreTheWholeRecordWhateverTheirSize) {
  std::string big;
  for (int i = 0; i < 5000; ++i) big += static_cast<char>('a' + i % 26);
  const softc::JournalEntry modify{softc::JournalAction::kModify, "a.dbf", 9000,
                                   {{4, "xy"}, {100, big}}};
  const softc::JournalEntry create{softc::JournalAction::kCreate, "n.ntx", 3, {{0, "abc"}}};
  const softc::JournalEntry remove{softc::JournalAction::kRemove, "b.ntx", 0, {}};
  const std::string whole = softc::EncodeJournalRecord(3, {modify, create, remove});

  softc::JournalEntryParts inParts = softc::PartsOf(modify);
  const std::string_view bigView = modify.ranges[1].bytes;
  inParts.ranges[1].parts = {bigView.substr(0, 1024), bigView.substr(1024, 1), bigView.substr(1025)};
  const std::vector<softc::JournalEntryParts> entries{inParts, softc::PartsOf(create),
                                                      softc::PartsOf(remove)};
  for (const size_t piece : {size_t{1}, size_t{7}, size_t{1024}, whole.size() - 1, whole.size(),
                             softc::kJournalPiece}) {
    SCOPED_TRACE(testing::Message() << "pieces of " << piece);
    std::string joined;
    size_t pieces = 0, longest = 0;
    EXPECT_TRUE(softc::EncodeJournalRecord(3, entries, piece, [&](std::string_view part) {
      joined.append(part);
      ++pieces;
      longest = std::max(longest, part.size());
      return true;
    }));
    EXPECT_EQ(joined, whole);
    EXPECT_LE(longest, piece);
    EXPECT_EQ(pieces, (whole.size() + piece - 1) / piece);
  }
  // A piece refused stops the record there.
  size_t handed = 0;
  EXPECT_FALSE(softc::EncodeJournalRecord(3, entries, 1024, [&](std::string_view) {
    return ++handed < 2;
  }));
  EXPECT_EQ(handed, 2u);
}

}  // namespace
}  // namespace softc_test
