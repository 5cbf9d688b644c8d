// The free list of an index, as other xBase tools lay it out: a free page
// has key count 0 and the offset of the next free page in the child field of
// the item that its offset array entry 0 points to. Our pages must be found
// where those tools look, and a list that they wrote must serve us.

#include <algorithm>
#include <set>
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

constexpr int16_t kKeyLength = 100;  // eight entries a page: many pages from few entries

void PutU16(Bytes& b, size_t at, uint32_t v) {
  b.at(at) = static_cast<unsigned char>(v);
  b.at(at + 1) = static_cast<unsigned char>(v >> 8);
}
void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b.at(at + i) = static_cast<unsigned char>(v >> (8 * i));
}

std::string Key(int i) {
  std::string key = std::to_string(100000 + i);
  key.resize(kKeyLength, ' ');
  return key;
}

// The free list read as other tools read it: the pages in list order.
std::vector<uint32_t> FreeListOf(const Bytes& b) {
  std::vector<uint32_t> pages;
  for (uint32_t p = U32At(b, 8); p != 0 && pages.size() < b.size() / 1024;
       p = U32At(b, p + U16At(b, p + 2))) {
    pages.push_back(p);
  }
  return pages;
}

class FreeList : public LibraryTest {
 protected:
  Entries Walk(int16_t x) { return testing_support::EntriesOf<uint32_t>(x); }
};

TEST_F(FreeList, ALongListLinksThroughTheFirstItemOfEachFreePage) {
  const int16_t x = NewIndex("long.ntx", kKeyLength);
  for (int i = 0; i < 1200; ++i) ASSERT_EQ(SCDCKADD(x, Key(i).c_str(), i + 1), SC_SUCCESS);
  Entries kept;
  for (int i = 0; i < 1200; ++i) {
    if (i % 10 == 0) {
      kept.emplace_back(Key(i), i + 1);
    } else {
      ASSERT_EQ(SCDCKDEL(x, Key(i).c_str(), i + 1), SC_SUCCESS);
    }
  }
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);

  const Bytes b = ReadBytes(Path("long.ntx"));
  const std::vector<uint32_t> list = FreeListOf(b);
  const NtxInspection tree = InspectNtx(Path("long.ntx"));
  ASSERT_EQ(tree.error, "");
  EXPECT_EQ(tree.entries, kept);
  // Every page is in the tree or on the list, and the list holds each once.
  EXPECT_EQ(list.size(), tree.freePages);
  EXPECT_EQ(tree.reachablePages + list.size() + 1, tree.pages);
  EXPECT_EQ(std::set<uint32_t>(list.begin(), list.end()).size(), list.size());
  // Far more than 64 KiB of free pages: links above 0xFFFF, which a reader
  // of the first four bytes would take for a key count and an offset.
  ASSERT_GT(list.size(), 100u);
  size_t high_links = 0;
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    const uint32_t p = list[i];
    EXPECT_EQ(U16At(b, p), 0u) << "free page " << p << " has a key count";
    if (list[i + 1] > 0xFFFF) ++high_links;
  }
  EXPECT_GT(high_links, 50u);
  EXPECT_EQ(U32At(b, list.back() + U16At(b, list.back() + 2)), 0u);  // the list ends with 0

  // The library takes its pages back from the list before the file grows.
  int16_t y = -1;
  ASSERT_EQ(SCDCOPENX(&y, Path("long.ntx").c_str(), 0), SC_SUCCESS);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(SCDCKADD(y, Key(5000 + i).c_str(), 5000 + i), SC_SUCCESS);
    kept.emplace_back(Key(5000 + i), 5000 + i);
  }
  ASSERT_EQ(SCDCCLOSE(y), SC_SUCCESS);
  const NtxInspection after = InspectNtx(Path("long.ntx"));
  ASSERT_EQ(after.error, "");
  EXPECT_EQ(after.entries, kept);
  EXPECT_EQ(after.pages, tree.pages);
  EXPECT_LT(after.freePages, tree.freePages);
}

// Free pages as another tool leaves them: the offset array shuffled (entry
// 0 names the last slot), the old keys still in the slots, the list in no
// particular page order.
TEST_F(FreeList, AListWrittenByAnotherToolIsReadAndReused) {
  const int16_t x = NewIndex("other.ntx", kKeyLength);
  Entries expected;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(SCDCKADD(x, Key(i * 2).c_str(), i + 1), SC_SUCCESS);
    expected.emplace_back(Key(i * 2), i + 1);
  }
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  Bytes b = ReadBytes(Path("other.ntx"));
  const size_t treePages = b.size() / 1024;
  constexpr size_t kFree = 6;
  const size_t maxItems = U16At(b, 18), itemSize = U16At(b, 12);
  const size_t firstSlot = 2 + 2 * (maxItems + 1);
  b.resize(b.size() + kFree * 1024, 0x5A);
  std::vector<uint32_t> order;  // the list: every other page, then the rest
  for (size_t i = 0; i < kFree; i += 2) order.push_back(static_cast<uint32_t>(treePages + i));
  for (size_t i = 1; i < kFree; i += 2) order.push_back(static_cast<uint32_t>(treePages + i));
  for (size_t n = 0; n < order.size(); ++n) {
    const size_t page = order[n] * 1024;
    PutU16(b, page, 0);
    for (size_t slot = 0; slot <= maxItems; ++slot) {
      PutU16(b, page + 2 + 2 * slot, firstSlot + ((maxItems - slot) * itemSize));
    }
    // The last links on to the list the library left.
    const uint32_t next = n + 1 < order.size() ? order[n + 1] * 1024 : U32At(b, 8);
    PutU32(b, page + firstSlot + maxItems * itemSize, next);
  }
  PutU32(b, 8, order[0] * 1024);
  WriteBytes(Path("other.ntx"), b);
  const NtxInspection before = InspectNtx(Path("other.ntx"));
  ASSERT_EQ(before.error, "");
  ASSERT_GE(before.freePages, kFree);

  // Adds that split a few leaves take pages from the head of the list.
  int16_t y = -1;
  ASSERT_EQ(SCDCOPENX(&y, Path("other.ntx").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(Walk(y), expected);
  int added = 0;
  auto add = [&] {
    const int i = added++;
    ASSERT_EQ(SCDCKADD(y, Key(i * 2 + 1).c_str(), 100 + i), SC_SUCCESS);
    expected.emplace_back(Key(i * 2 + 1), 100 + i);
  };
  // The hand-made pages still on a list, in list order.
  auto handmade_on_list = [&] {
    std::vector<uint32_t> left;
    for (uint32_t page : FreeListOf(ReadBytes(Path("other.ntx"))))
      if (page >= treePages * 1024) left.push_back(page);
    return left;
  };
  std::vector<uint32_t> listed;
  for (uint32_t page : order) listed.push_back(page * 1024);
  while (handmade_on_list() == listed) add();
  EXPECT_EQ(ReadBytes(Path("other.ntx")).size(), b.size());
  const std::vector<uint32_t> rest = handmade_on_list();
  ASSERT_LT(rest.size(), listed.size());
  // Taken from the head: what is left is the end of the list, as it was.
  EXPECT_TRUE(std::equal(rest.begin(), rest.end(), listed.end() - static_cast<long>(rest.size())));

  // The file grows only once every page of the list is used.
  while (ReadBytes(Path("other.ntx")).size() == b.size()) add();
  EXPECT_TRUE(handmade_on_list().empty());
  ASSERT_EQ(SCDCCLOSE(y), SC_SUCCESS);
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& p, const auto& q) { return p.first < q.first; });
  const NtxInspection tree = InspectNtx(Path("other.ntx"));
  ASSERT_EQ(tree.error, "");
  EXPECT_EQ(tree.entries, expected);
  EXPECT_EQ(tree.reachablePages + tree.freePages + 1, tree.pages);
}

}  // namespace
}  // namespace softc_test
