// The library's calls for Check Books: a table's count against its file, an
// index inspected whole, a count made right, and a compact index loaded in
// one go.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ntx_inspector.h"
#include "softc_test_util.h"
#include "support/index_walk.h"

namespace softc_test {
namespace {

using Bytes = std::vector<unsigned char>;
using Entries = std::vector<std::pair<std::string, uint32_t>>;

class InspectionCalls : public LibraryTest {
 protected:
  // A NAV table of three records, closed.
  Bytes ThreeRecords() {
    const int16_t t = NewTable("n.nav", kNavLayout, 2);
    for (const char* date : {"01/01/95", "02/01/95", "03/01/95"}) {
      SCDDFPUT(t, 0, date);
      int32_t record = 0;
      EXPECT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
    }
    EXPECT_EQ(SCDDCLOSE(t), SC_SUCCESS);
    return ReadBytes(Path("n.nav"));
  }
};

TEST_F(InspectionCalls, ATableCountIsInspectedAndMadeRight) {
  const Bytes good = ThreeRecords();
  struct Case {
    const char* what;
    uint32_t count;
    size_t size;
    SCDDINSPECTION expected;
  } cases[] = {
      {"as written", 3, good.size(), {3, 3, 1}},
      {"a count below the records", 1, good.size(), {1, 3, 1}},
      {"a count above the records", 5, good.size(), {5, 3, 1}},
      {"no end byte", 3, good.size() - 1, {3, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = good;
    b.resize(c.size);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(c.count >> (8 * i));
    WriteBytes(Path("n.nav"), b);
    SCDDINSPECTION seen{};
    ASSERT_EQ(SCDDINSPECT(Path("n.nav").c_str(), &seen), SC_SUCCESS);
    EXPECT_EQ(seen.counted, c.expected.counted);
    EXPECT_EQ(seen.present, c.expected.present);
    EXPECT_EQ(seen.endMark, c.expected.endMark);
    EXPECT_EQ(ReadBytes(Path("n.nav")), b);  // inspected, not changed

    // Opened to inspect, it reads the records present and takes no change.
    int16_t t = -1;
    ASSERT_EQ(SCDDOPENX(&t, Path("n.nav").c_str(), SC_INSPECT), SC_SUCCESS);
    EXPECT_EQ(SCDDRGET(t, 3), SC_SUCCESS);
    EXPECT_EQ(SCDDRGET(t, 4), SC_BADSEEK);
    int32_t record = 1;
    EXPECT_EQ(SCDDRPUT(t, &record, SC_UPDATE), SC_BADDATA);
    EXPECT_EQ(SCDDRDEL(t, 1), SC_BADDATA);
    ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
    EXPECT_EQ(ReadBytes(Path("n.nav")), b);

    ASSERT_EQ(SCDDRECOUNT(Path("n.nav").c_str()), SC_SUCCESS);
    const Bytes made = ReadBytes(Path("n.nav"));
    EXPECT_EQ(U32At(made, 4), 3u);
    EXPECT_EQ(made.size(), 97u + 3 * 16 + 1);
    EXPECT_EQ(made.back(), 0x1A);
    EXPECT_TRUE(std::equal(made.begin() + 8, made.end() - 1, good.begin() + 8));
    ASSERT_EQ(SCDDOPENX(&t, Path("n.nav").c_str(), 0), SC_SUCCESS);
    ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  }
  WriteBytes(Path("n.nav"), {'n', 'o'});
  SCDDINSPECTION seen{};
  EXPECT_EQ(SCDDINSPECT(Path("n.nav").c_str(), &seen), SC_BADFILE);
  EXPECT_EQ(SCDDRECOUNT(Path("n.nav").c_str()), SC_BADFILE);
  EXPECT_EQ(SCDDINSPECT(Path("none.nav").c_str(), &seen), SC_BADOPEN);
}

TEST_F(InspectionCalls, AnIndexIsInspectedWhole) {
  const int16_t x = NewIndex("i.ntx", 100, "dtos(date)");
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(SCDCKADD(x, std::to_string(100000 + i).c_str(), i + 1), SC_SUCCESS);
  }
  for (int i = 0; i < 150; ++i) {
    ASSERT_EQ(SCDCKDEL(x, std::to_string(100000 + i).c_str(), i + 1), SC_SUCCESS);
  }
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  const NtxInspection mine = InspectNtx(Path("i.ntx"));
  ASSERT_EQ(mine.error, "");
  ASSERT_GT(mine.freePages, 0u);

  SCDCINSPECTION seen{};
  ASSERT_EQ(SCDCINSPECT(Path("i.ntx").c_str(), &seen), SC_SUCCESS);
  EXPECT_EQ(seen.tree, SC_SUCCESS);
  EXPECT_STREQ(seen.expression, "DTOS(DATE)");
  EXPECT_EQ(seen.keyLength, 100);
  EXPECT_EQ(seen.treePages, static_cast<int32_t>(mine.reachablePages));
  EXPECT_EQ(seen.freeList, SC_SUCCESS);
  EXPECT_EQ(seen.freePages, static_cast<int32_t>(mine.freePages));
  EXPECT_EQ(seen.unusedPages, 0);

  // A list that leads into the tree stops there; the rest of its pages
  // are unused.
  Bytes b = ReadBytes(Path("i.ntx"));
  const uint32_t head = U32At(b, 8);
  const uint32_t root = U32At(b, 4);
  const size_t link = head + U16At(b, head + 2);
  for (int i = 0; i < 4; ++i) b[link + i] = static_cast<unsigned char>(root >> (8 * i));
  WriteBytes(Path("i.ntx"), b);
  ASSERT_EQ(SCDCINSPECT(Path("i.ntx").c_str(), &seen), SC_SUCCESS);
  EXPECT_EQ(seen.tree, SC_SUCCESS);
  EXPECT_EQ(seen.freeList, SC_BADFILE);
  EXPECT_EQ(seen.freePages, 1);
  EXPECT_EQ(seen.unusedPages, static_cast<int32_t>(mine.freePages) - 1);

  // A damaged tree.
  b[root] = 0xFF;
  b[root + 1] = 0xFF;
  WriteBytes(Path("i.ntx"), b);
  ASSERT_EQ(SCDCINSPECT(Path("i.ntx").c_str(), &seen), SC_SUCCESS);
  EXPECT_EQ(seen.tree, SC_BADFILE);
  WriteBytes(Path("i.ntx"), {1, 2, 3});
  EXPECT_EQ(SCDCINSPECT(Path("i.ntx").c_str(), &seen), SC_BADFILE);
}

TEST_F(InspectionCalls, EntriesLoadIntoACompactIndex) {
  for (int count : {0, 1, 8, 9, 17, 80, 81, 700, 5000}) {
    SCOPED_TRACE(count);
    const std::string name = "l" + std::to_string(count) + ".ntx";
    const int16_t x = NewIndex(name, 100, "dtos(date)");
    // Keys given out of order, many of them equal: equal keys keep the
    // order given.
    std::string keys;
    std::vector<int32_t> records;
    Entries expected;
    for (int i = 0; i < count; ++i) {
      std::string key = std::to_string(100000 + (i * 7919) % (count / 3 + 1));
      key.resize(100, ' ');
      keys += key;
      records.push_back(count - i);
      expected.emplace_back(key, count - i);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(SCDCKLOAD(x, count, keys.data(), records.data()), SC_SUCCESS);
    // Its walk right away, and a change that works on it as on any index.
    EXPECT_EQ(testing_support::EntriesOf<uint32_t>(x), expected);
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);

    const NtxInspection tree = InspectNtx(Path(name));
    ASSERT_EQ(tree.error, "");
    EXPECT_EQ(tree.entries, expected);
    EXPECT_EQ(tree.freePages, 0u);
    EXPECT_EQ(tree.reachablePages + 1, tree.pages);
    EXPECT_EQ(tree.underfullPages, 0u);
    // Compact: on each level the fewest pages of eight entries that hold
    // its entries, one entry between two pages going up to the next.
    size_t fewest = 1;
    for (size_t level = static_cast<size_t>(count); level > 8;) {
      const size_t level_pages = (level + 1 + 8) / 9;
      fewest += level_pages;
      level = level_pages - 1;
    }
    EXPECT_EQ(tree.reachablePages, fewest);

    int16_t y = -1;
    ASSERT_EQ(SCDCOPENX(&y, Path(name).c_str(), 0), SC_SUCCESS);
    EXPECT_EQ(SCDCKLOAD(y, 0, keys.data(), records.data()),
              count == 0 ? SC_SUCCESS : SC_BADDATA);  // only into an empty index
    ASSERT_EQ(SCDCKADD(y, "999999", 9999), SC_SUCCESS);
    ASSERT_EQ(SCDCCLOSE(y), SC_SUCCESS);
    const NtxInspection after = InspectNtx(Path(name));
    ASSERT_EQ(after.error, "");
    EXPECT_EQ(after.entries.size(), expected.size() + 1);
  }
}

}  // namespace
}  // namespace softc_test
