// Which index operations go to the disk: a full walk reads the file's blocks
// once each, and going down a path again is served from the pages and
// blocks the open index keeps, while every change still reaches the file at
// once.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ntx_inspector.h"
#include "platform/file_calls/fault_hooks.h"
#include "platform/softc/ntx_page_cache.h"
#include "platform/softc/table_read_cache.h"
#include "softc_test_util.h"
#include "support/index_walk.h"

namespace softc_test {
namespace {

class IndexReads : public LibraryTest {
 protected:
  // A tree of several levels: long keys make pages of eight entries (of
  // sixteen at a key length of 50).
  void BuildDeepIndex(int entries = kEntries, int16_t keyLength = 100) {
    const int16_t x = NewIndex("deep.ntx", keyLength);
    std::mt19937 random(11);
    for (int i = 0; i < entries; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "%06u", static_cast<unsigned>(random() % 1000000));
      ASSERT_EQ(SCDCKADD(x, key, i + 1), SC_SUCCESS);
      keys_.push_back(key);
    }
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
    tree_ = InspectNtx(Path("deep.ntx"));
    ASSERT_EQ(tree_.error, "");
    ASSERT_GE(tree_.depth, 4);
    ASSERT_GT(tree_.reachablePages, 300u);
  }

  // The reads of the whole file in blocks, after its header.
  long long BlocksOfTheFile() const {
    const auto bytes = static_cast<long long>(std::filesystem::file_size(Path("deep.ntx")));
    const auto block = static_cast<long long>(softc::TableReadCache::kBlockSize);
    return (bytes + block - 1) / block;
  }

  static constexpr int kEntries = 2000;
  std::vector<std::string> keys_;
  NtxInspection tree_;
};

TEST_F(IndexReads, AFullWalkReadsTheHeaderAndEachBlockOnce) {
  BuildDeepIndex();
  const long long before = file_calls::FileReadsMade();
  int16_t x = -1;
  ASSERT_EQ(SCDCOPENX(&x, Path("deep.ntx").c_str(), 0), SC_SUCCESS);
  const testing_support::IndexWalk walk = testing_support::WalkIndex(x);
  EXPECT_EQ(walk.end, SC_END);
  // Hundreds of pages, a handful of reads.
  ASSERT_GT(static_cast<long long>(tree_.reachablePages), 4 * BlocksOfTheFile());
  EXPECT_EQ(file_calls::FileReadsMade() - before, BlocksOfTheFile() + 1);
  // Stepping past the end stays on the last entry without reading.
  const long long at_end = file_calls::FileReadsMade();
  char key[101];
  int32_t record = 0;
  EXPECT_EQ(SCDCKNEXT(x, key, &record), SC_END);
  EXPECT_EQ(file_calls::FileReadsMade(), at_end);

  std::vector<std::string> walked;
  for (const auto& [entryKey, entryRecord] : walk.entries) walked.push_back(entryKey.substr(0, 6));
  std::sort(keys_.begin(), keys_.end());
  EXPECT_EQ(walked, keys_);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

TEST_F(IndexReads, GoingDownTheSamePathAgainReadsNothing) {
  BuildDeepIndex();
  char key[101];
  int32_t record = 0;
  for (const char* text : {"250000", "7"}) {
    SCOPED_TRACE(text);
    int16_t x = -1;
    ASSERT_EQ(SCDCOPENX(&x, Path("deep.ntx").c_str(), 0), SC_SUCCESS);
    std::strcpy(key, text);
    const long long first = file_calls::FileReadsMade();
    SCDCKFIND(x, key, &record, 1);
    EXPECT_GT(file_calls::FileReadsMade(), first) << "a fresh path is read from the file";

    std::strcpy(key, text);
    const int32_t found = record;
    const long long again = file_calls::FileReadsMade();
    SCDCKFIND(x, key, &record, 1);
    EXPECT_EQ(record, found);
    EXPECT_EQ(file_calls::FileReadsMade(), again);
    // The first change of an open checks the whole tree once (a walk's
    // reads); checked here, the add below reads nothing of its own.
    ASSERT_EQ(SCDCCHECK(x), SC_SUCCESS);
    const long long checked = file_calls::FileReadsMade();
    // Adding the text as a key goes down the same path (its blanks sort it
    // before every longer key it begins): no reads, and its write is in the
    // file when the add returns.
    const NtxInspection before = InspectNtx(Path("deep.ntx"));
    ASSERT_EQ(SCDCKADD(x, text, 9000), SC_SUCCESS);
    EXPECT_EQ(file_calls::FileReadsMade(), checked);
    std::string added = text;
    added.resize(100, ' ');
    const NtxInspection now = InspectNtx(Path("deep.ntx"));
    ASSERT_EQ(now.error, "");
    // (A split could take a page off the free list, and reading its link is
    // a read; these keys land in leaves with room.)
    ASSERT_EQ(now.pages, before.pages);
    ASSERT_EQ(now.reachablePages, before.reachablePages);
    EXPECT_NE(std::find(now.entries.begin(), now.entries.end(), std::pair{added, 9000u}),
              now.entries.end());
    // The index reads what it wrote: the find lands on the new entry now.
    std::strcpy(key, text);
    ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS);
    EXPECT_EQ(record, 9000);
    EXPECT_EQ(std::string(key), added);
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  }
}

TEST_F(IndexReads, FindsInALargeIndexReadEachBlockOfItOnce) {
  // Far more leaves than the page cache's two orders keep, and more inner
  // pages than a cache of the last few dozen pages would hold: a file of
  // this size is kept whole, each of its blocks read once as it is met.
  BuildDeepIndex(60000, 50);
  ASSERT_GT(tree_.reachablePages, 2 * softc::PageCache::kLeafCapacity);
  int16_t x = -1;
  ASSERT_EQ(SCDCOPENX(&x, Path("deep.ntx").c_str(), 0), SC_SUCCESS);
  std::vector<std::string> order = keys_;
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  auto find_all = [&] {
    for (const std::string& wanted : order) {
      char key[101];
      std::strcpy(key, wanted.c_str());
      int32_t record = 0;
      ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS) << wanted;
    }
  };
  const long long first = file_calls::FileReadsMade();
  find_all();
  EXPECT_LE(file_calls::FileReadsMade() - first, BlocksOfTheFile());
  const long long before = file_calls::FileReadsMade();
  find_all();
  EXPECT_EQ(file_calls::FileReadsMade() - before, 0);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

TEST_F(IndexReads, APageBesideThoseAFindNeedsThatIsNoEntryPageIsLeftAlone) {
  // The block a find reads may hold pages that are not the tree's (another
  // tool's leftovers): they are not taken as pages, and nothing of the
  // tree is refused for them.
  BuildDeepIndex();
  const int16_t pagesBefore = static_cast<int16_t>(tree_.pages);
  {
    std::FILE* file = std::fopen(Path("deep.ntx").c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
    unsigned char garbage[softc::kPageSize];
    std::memset(garbage, 0xFF, sizeof garbage);  // a count of 65535 entries
    ASSERT_EQ(std::fwrite(garbage, 1, sizeof garbage, file), sizeof garbage);
    ASSERT_EQ(std::fclose(file), 0);
  }
  int16_t x = -1;
  ASSERT_EQ(SCDCOPENX(&x, Path("deep.ntx").c_str(), 0), SC_SUCCESS);
  for (const std::string& wanted : keys_) {
    char key[101];
    std::strcpy(key, wanted.c_str());
    int32_t record = 0;
    ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS) << wanted;
  }
  EXPECT_EQ(SCDCCHECK(x), SC_SUCCESS);
  EXPECT_EQ(testing_support::WalkIndex(x).entries.size(), keys_.size());
  // A change still goes in, and the file stays a sound tree.
  ASSERT_EQ(SCDCKADD(x, "zzzzzz", 9001), SC_SUCCESS);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  const NtxInspection now = InspectNtx(Path("deep.ntx"));
  EXPECT_EQ(now.error, "");
  EXPECT_EQ(now.entries.size(), keys_.size() + 1);
  EXPECT_GT(now.pages, static_cast<size_t>(pagesBefore));
}

// One key for 20000 records, in record order, over far more leaves than the
// index keeps.
class EqualKeyReads : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    const int16_t x = NewIndex("same.ntx", 100);
    for (int32_t record = 1; record <= kEntries; ++record) {
      ASSERT_EQ(SCDCKADD(x, "same", record), SC_SUCCESS);
    }
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
    tree_ = InspectNtx(Path("same.ntx"));
    ASSERT_EQ(tree_.error, "");
    ASSERT_GT(tree_.reachablePages, 2 * softc::PageCache::kLeafCapacity);
    ASSERT_EQ(SCDCOPENX(&x_, Path("same.ntx").c_str(), 0), SC_SUCCESS);
    // The whole tree is checked once an open, before its first change; done
    // here, the changes the tests count read only what they need.
    ASSERT_EQ(SCDCCHECK(x_), SC_SUCCESS);
  }
  size_t WalkAll() const { return testing_support::WalkIndex(x_).entries.size(); }
  template <typename Operation>
  long long ReadsOf(Operation operation) {
    const long long before = file_calls::FileReadsMade();
    operation();
    return file_calls::FileReadsMade() - before;
  }

  static constexpr int32_t kEntries = 20000;
  NtxInspection tree_;
  int16_t x_ = -1;
};

TEST_F(EqualKeyReads, AnAddAfterAFullWalkReadsAtMostTheLeafItGoesInto) {
  // Just opened, the index knows nothing of its record numbers: an entry
  // already there is found among its equal keys.
  EXPECT_EQ(SCDCKADD(x_, "same", 1000), SC_EXISTS);
  ASSERT_EQ(WalkAll(), static_cast<size_t>(kEntries));
  int16_t result = -1;
  EXPECT_LE(ReadsOf([&] { result = SCDCKADD(x_, "same", kEntries + 1); }), 1);
  EXPECT_EQ(result, SC_SUCCESS);
  EXPECT_EQ(SCDCKADD(x_, "same", 7), SC_EXISTS);
  EXPECT_EQ(SCDCKADD(x_, "same", kEntries + 1), SC_EXISTS);
  // A number below the highest one is looked for, and added when missing.
  ASSERT_EQ(SCDCKDEL(x_, "same", 500), SC_SUCCESS);
  EXPECT_EQ(SCDCKADD(x_, "same", 500), SC_SUCCESS);
  EXPECT_EQ(SCDCKADD(x_, "same", 500), SC_EXISTS);
  ASSERT_EQ(SCDCCLOSE(x_), SC_SUCCESS);
  const NtxInspection after = InspectNtx(Path("same.ntx"));
  ASSERT_EQ(after.error, "");
  ASSERT_EQ(after.entries.size(), static_cast<size_t>(kEntries) + 1);
  // Equal keys in the order they were added.
  EXPECT_EQ(after.entries[kEntries - 1].second, static_cast<uint32_t>(kEntries + 1));
  EXPECT_EQ(after.entries.back().second, 500u);
}

TEST_F(EqualKeyReads, ARemovalAmongEqualKeysReadsOnlyThePathToItsEntry) {
  // An entry of the last leaf, which has room to lose it: only the path to
  // it is read, not the thousands of equal keys before it.
  int16_t result = -1;
  EXPECT_LE(ReadsOf([&] { result = SCDCKDEL(x_, "same", kEntries - 2); }), tree_.depth);
  EXPECT_EQ(result, SC_SUCCESS);
  EXPECT_EQ(SCDCKDEL(x_, "same", kEntries - 2), SC_NOFIND);
  EXPECT_EQ(SCDCKDEL(x_, "same", 12000), SC_SUCCESS);
  // Equal keys out of record order are found all the same.
  for (int32_t record = 3000; record > 2900; --record) {
    ASSERT_EQ(SCDCKADD(x_, "other", record), SC_SUCCESS);
  }
  for (int32_t record : {2950, 3000, 2901}) {
    EXPECT_EQ(SCDCKDEL(x_, "other", record), SC_SUCCESS) << record;
    EXPECT_EQ(SCDCKDEL(x_, "other", record), SC_NOFIND) << record;
  }
  ASSERT_EQ(WalkAll(), static_cast<size_t>(kEntries) - 2 + 97);
}

}  // namespace
}  // namespace softc_test
