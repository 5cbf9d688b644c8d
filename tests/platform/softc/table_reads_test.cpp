// Reads of a table's records: a pass over them reads the file in blocks,
// not a record per call, and what is read is always what the file holds:
// after every kind of write, after an operation that was rolled back or
// could not be committed, and after the journal's recovery changed the file
// under an open table.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/file_calls/fault_hooks.h"
#include "platform/softc/file_io.h"
#include "platform/softc/journal_format.h"
#include "platform/softc/table_read_cache.h"
#include "softc_test_util.h"
#include "support/failing_writes.h"

namespace softc_test {
namespace {

using softc::TableReadCache;

constexpr size_t kNavHeader = 97;  // 32 + 2 fields x 32 + 1
constexpr size_t kNavRecord = 16;  // flag, date 8, nav 7

// The NAV text a record of the model stands for.
std::string NavText(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%7.2f", value / 100.0);
  return text;
}

class TableReads : public LibraryTest {
 protected:
  // A NAV history of `count` records, record i with the NAV i / 100, open.
  void MakeTable(int count) {
    table_ = NewTable("t.dbf", kNavLayout, 2);
    for (int i = 1; i <= count; ++i) Append(i);
  }
  void Append(int value) {
    const double nav = value / 100.0;
    SCDDFPUT(table_, 0, "01/02/95");
    SCDDFPUT(table_, 1, &nav);
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(table_, &record, SC_ADD), SC_SUCCESS);
  }
  // The NAV text of a record as the open table reads it, with the read's
  // result.
  std::string Nav(int32_t record, int16_t* result = nullptr) {
    const int16_t read = SCDDRGET(table_, record);
    if (result != nullptr) *result = read;
    if (read < 0) return "(" + std::to_string(read) + ")";
    char text[16] = "";
    SCDDFGETS(table_, 1, text);
    return text;
  }
  long long ReadsOfAllInOrder(int count) {
    const long long before = file_calls::FileReadsMade();
    for (int32_t r = 1; r <= count; ++r) EXPECT_EQ(Nav(r), NavText(r)) << r;
    return file_calls::FileReadsMade() - before;
  }

  int16_t table_ = -1;
};

TEST_F(TableReads, APassOverTheRecordsReadsTheFileInBlocks) {
  constexpr int kCount = 20000;  // 320 KB: five blocks
  MakeTable(kCount);
  ASSERT_EQ(SCDDCLOSE(table_), SC_SUCCESS);
  ASSERT_EQ(SCDDOPENX(&table_, Path("t.dbf").c_str(), 0), SC_SUCCESS);
  const size_t blocks = (kNavHeader + kCount * kNavRecord) / TableReadCache::kBlockSize + 1;
  EXPECT_LE(ReadsOfAllInOrder(kCount), static_cast<long long>(blocks));
  // The table fits what is kept: read again in any order, nothing is read.
  std::vector<int32_t> order(kCount);
  for (int i = 0; i < kCount; ++i) order[static_cast<size_t>(i)] = i + 1;
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  const long long before = file_calls::FileReadsMade();
  for (int32_t r : order) ASSERT_EQ(Nav(r), NavText(r)) << r;
  EXPECT_EQ(file_calls::FileReadsMade(), before);
}

// Random changes of every kind, in and outside operations, committed,
// rolled back or refused at the commit; after each, the records read
// through the open table are those of a model, and at the end the file on
// disk holds them too.
TEST_F(TableReads, WhatIsReadIsWhatWasWrittenWhateverHappened) {
  ASSERT_EQ(SCDJOPEN(Path("books.jnl").c_str()), SC_SUCCESS);
  // Records straddle the blocks' edges: 16-byte records after a 97-byte
  // header.
  constexpr int kStart = 9000;
  MakeTable(kStart);
  std::vector<std::string> model;  // NAV texts, "*" + text when flagged
  for (int i = 1; i <= kStart; ++i) model.push_back(NavText(i));
  std::mt19937 random(11);
  auto pick = [&] { return static_cast<int32_t>(random() % model.size()) + 1; };
  int next = 100000;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const unsigned kind = random() % 3;  // outside, committed, rolled back or refused
    const bool inOperation = kind != 0;
    std::vector<std::string> changed = model;
    if (inOperation) {
      ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
    }
    for (int change = 0; change < 1 + static_cast<int>(random() % 3); ++change) {
      const unsigned what = random() % 3;
      if (what == 0) {
        const int32_t r = pick();
        ASSERT_GE(SCDDRGET(table_, r), 0);
        const double nav = ++next / 100.0;
        SCDDFPUT(table_, 1, &nav);
        int32_t at = r;
        ASSERT_EQ(SCDDRPUT(table_, &at, SC_UPDATE), SC_SUCCESS);
        changed[static_cast<size_t>(r - 1)] = NavText(next);
      } else if (what == 1) {
        Append(++next);
        changed.push_back(NavText(next));
      } else {
        const int32_t r = pick();
        ASSERT_EQ(SCDDRDEL(table_, r), SC_SUCCESS);
        std::string& text = changed[static_cast<size_t>(r - 1)];
        if (text[0] != '*') text = "*" + text;
      }
    }
    if (!inOperation) {
      model = changed;
    } else if (random() % 3 == 0) {
      ASSERT_EQ(SCDJABORT(), SC_SUCCESS);
    } else if (random() % 2 == 0) {
      testing_support::FailingWrites failing("books.jnl");
      ASSERT_LT(SCDJCOMMIT(), 0);
    } else {
      ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
      model = changed;
    }
    for (int probe = 0; probe < 50; ++probe) {
      const int32_t r = pick();
      int16_t read = 0;
      const std::string nav = Nav(r, &read);
      const std::string& want = model[static_cast<size_t>(r - 1)];
      ASSERT_EQ(read == SC_DELETED ? "*" + nav : nav, want) << "record " << r;
    }
    int16_t past = 0;
    Nav(static_cast<int32_t>(model.size()) + 1, &past);
    ASSERT_EQ(past, SC_BADSEEK) << "a record past the last one";
  }
  ASSERT_EQ(SCDDCLOSE(table_), SC_SUCCESS);
  ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
  const std::vector<unsigned char> bytes = ReadBytes(Path("t.dbf"));
  ASSERT_EQ(U32At(bytes, 4), model.size());
  for (size_t i = 0; i < model.size(); ++i) {
    const size_t at = kNavHeader + i * kNavRecord;
    const std::string nav(bytes.begin() + static_cast<long>(at + 9),
                          bytes.begin() + static_cast<long>(at + 16));
    ASSERT_EQ(bytes[at] == '*' ? "*" + nav : nav, model[i]) << "record " << i + 1;
  }
}

// The journal's recovery completes an operation in the files while the table
// is open and its blocks are read: the table then reads what the recovery
// wrote, and counts the record it added.
TEST_F(TableReads, AnOpenTableReadsWhatTheRecoveryWrote) {
  MakeTable(3);
  ASSERT_EQ(Nav(1), NavText(1));
  softc::JournalEntry entry;
  entry.path = "t.dbf";
  entry.size = kNavHeader + 4 * kNavRecord + 1;
  std::string count(4, '\0');
  count[0] = 4;
  entry.ranges.push_back({4, count});
  entry.ranges.push_back({kNavHeader + 9, "   8.00"});
  entry.ranges.push_back({kNavHeader + 3 * kNavRecord, " 19950102   9.00\x1A"});
  const std::string record = softc::EncodeJournalRecord(1, {entry});
  WriteBytes(Path("books.jnl"), std::vector<unsigned char>(record.begin(), record.end()));
  ASSERT_EQ(SCDJOPEN(Path("books.jnl").c_str()), SC_SUCCESS);
  EXPECT_EQ(Nav(1), "   8.00");
  EXPECT_EQ(Nav(2), NavText(2));
  EXPECT_EQ(Nav(4), "   9.00");
}

// The cache itself, over a file with holes (it reads as zeros): what it
// keeps of a table too large to keep whole.
class ReadCacheOfALargeTable : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = (dir_.path() / "large.dbf").string();
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kSize)), 0);
    ::close(fd);
    ASSERT_TRUE(file_.OpenExisting(path));
  }
  long long ReadsOf(uint64_t offset) {
    const long long before = file_calls::FileReadsMade();
    char bytes[64];
    EXPECT_TRUE(cache_.Read(file_, offset, bytes, sizeof bytes, kSize));
    return file_calls::FileReadsMade() - before;
  }

  static constexpr uint64_t kBlock = TableReadCache::kBlockSize;
  static constexpr uint64_t kSize = TableReadCache::kMostBytes + 200 * kBlock;
  testing_support::TempDir dir_;
  softc::LockedFile file_;
  TableReadCache cache_;
};

TEST_F(ReadCacheOfALargeTable, ReadsFarApartTakeOnlyTheirBytes) {
  const uint64_t blocks = kSize / kBlock;
  for (uint64_t i = 0; i < 300; ++i) {
    const uint64_t block = (i * 37) % blocks;  // never beside the one before
    ASSERT_EQ(ReadsOf(block * kBlock + 100), 1) << i;
  }
  EXPECT_EQ(cache_.bytesHeld(), 0u);
}

TEST_F(ReadCacheOfALargeTable, ReadsInOrderTakeBlocksUpToTheBound) {
  EXPECT_EQ(ReadsOf(10 * kBlock), 1);        // not beside anything read: its bytes
  EXPECT_EQ(ReadsOf(10 * kBlock + 200), 1);  // beside it: the block
  EXPECT_EQ(ReadsOf(10 * kBlock + 400), 0);
  long long reads = 0;
  for (uint64_t at = 10 * kBlock; at + 64 < kSize; at += 1000) reads += ReadsOf(at);
  EXPECT_LE(reads, static_cast<long long>(kSize / kBlock));
  EXPECT_EQ(cache_.bytesHeld(), TableReadCache::kMostBytes);
  // The oldest blocks made room; the newest are there.
  EXPECT_EQ(ReadsOf(kSize - 2 * kBlock), 0);
  EXPECT_EQ(ReadsOf(11 * kBlock), 1);
}

}  // namespace
}  // namespace softc_test
