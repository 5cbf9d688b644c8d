// Which index operations go to the disk: a full walk reads each page once,
// and going down a path again is served from the pages the open index keeps,
// while every change still reaches the file at once.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ntx_inspector.h"
#include "platform/softc/read_counter.h"
#include "softc_test_util.h"

namespace softc_test {
namespace {

class IndexReads : public LibraryTest {
 protected:
  // A tree of several levels: long keys make pages of eight entries.
  void BuildDeepIndex(int entries = kEntries) {
    const int16_t x = NewIndex("deep.ntx", 100);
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
    ASSERT_GT(tree_.reachable_pages, 300u);
  }

  static constexpr int kEntries = 2000;
  std::vector<std::string> keys_;
  NtxInspection tree_;
};

TEST_F(IndexReads, AFullWalkReadsTheHeaderAndEachPageOnce) {
  BuildDeepIndex();
  const long long before = softc::FileReadsMade();
  int16_t x = -1;
  ASSERT_EQ(SCDCOPENX(&x, Path("deep.ntx").c_str(), 0), SC_SUCCESS);
  char key[101];
  int32_t record = 0;
  std::vector<std::string> walked;
  ASSERT_EQ(SCDCKTOP(x, key, &record), SC_SUCCESS);
  do {
    walked.emplace_back(key, 6);
  } while (SCDCKNEXT(x, key, &record) == SC_SUCCESS);
  EXPECT_EQ(softc::FileReadsMade() - before, static_cast<long long>(tree_.reachable_pages) + 1);
  // Stepping past the end stays on the last entry without reading.
  const long long at_end = softc::FileReadsMade();
  EXPECT_EQ(SCDCKNEXT(x, key, &record), SC_END);
  EXPECT_EQ(softc::FileReadsMade(), at_end);

  std::sort(keys_.begin(), keys_.end());
  EXPECT_EQ(walked, keys_);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

TEST_F(IndexReads, GoingDownTheSamePathAgainReadsNothing) {
  BuildDeepIndex();
  int16_t x = -1;
  ASSERT_EQ(SCDCOPENX(&x, Path("deep.ntx").c_str(), 0), SC_SUCCESS);
  char key[101];
  int32_t record = 0;
  for (const char* text : {"250000", "7"}) {
    SCOPED_TRACE(text);
    std::strcpy(key, text);
    const long long first = softc::FileReadsMade();
    SCDCKFIND(x, key, &record, 1);
    EXPECT_GT(softc::FileReadsMade(), first) << "a fresh path is read from the file";

    std::strcpy(key, text);
    const int32_t found = record;
    const long long again = softc::FileReadsMade();
    SCDCKFIND(x, key, &record, 1);
    EXPECT_EQ(record, found);
    // Adding the text as a key goes down the same path (its blanks sort it
    // before every longer key it begins): no reads, and its write is in the
    // file when the add returns.
    const NtxInspection before = InspectNtx(Path("deep.ntx"));
    ASSERT_EQ(SCDCKADD(x, text, 9000), SC_SUCCESS);
    EXPECT_EQ(softc::FileReadsMade(), again);
    std::string added = text;
    added.resize(100, ' ');
    const NtxInspection now = InspectNtx(Path("deep.ntx"));
    ASSERT_EQ(now.error, "");
    // (A split could take a page off the free list, and reading its link is
    // a read; these keys land in leaves with room.)
    ASSERT_EQ(now.pages, before.pages);
    ASSERT_EQ(now.reachable_pages, before.reachable_pages);
    EXPECT_NE(std::find(now.entries.begin(), now.entries.end(), std::pair{added, 9000u}),
              now.entries.end());
    // The index reads what it wrote: the find lands on the new entry now.
    std::strcpy(key, text);
    ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS);
    EXPECT_EQ(record, 9000);
    EXPECT_EQ(std::string(key), added);
  }
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

TEST_F(IndexReads, AFindInALargeIndexReadsAtMostItsLeaf) {
  // Far more leaves than the index keeps, and more inner pages than a cache
  // of the last few dozen pages would hold.
  BuildDeepIndex(12000);
  ASSERT_GT(tree_.reachable_pages, 2000u);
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
  find_all();  // every inner page is read once here
  const long long before = softc::FileReadsMade();
  find_all();
  const long long reads = softc::FileReadsMade() - before;
  EXPECT_LE(reads, static_cast<long long>(order.size()));
  // The leaves do not all fit: most finds read theirs.
  EXPECT_GT(reads, static_cast<long long>(order.size()) / 2);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

}  // namespace
}  // namespace softc_test
