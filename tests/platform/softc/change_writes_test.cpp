// How many writes a change takes. An append writes the record and the count;
// a key added to a leaf with room, or removed from a leaf that stays at least
// half full, is that one leaf rewritten in place; a deletion flag is one
// write. A change that needs more pages still goes through the ordered
// writing of a page change and leaves a sound tree.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ntx_inspector.h"
#include "platform/file_calls/fault_hooks.h"
#include "softc_test_util.h"

namespace softc_test {
namespace {

class ChangeWrites : public LibraryTest {
 protected:
  // Keys 1..count in order: leaves of 27 entries and a last leaf of the rest
  // (54 entries a page for keys of 8).
  int16_t SequentialIndex(int count) {
    const int16_t x = NewIndex("w.ntx", 8);
    for (int i = 1; i <= count; ++i) EXPECT_EQ(SCDCKADD(x, Key(i).c_str(), i), SC_SUCCESS);
    return x;
  }
  static std::string Key(int i) {
    char key[16];
    std::snprintf(key, sizeof key, "%08d", i);
    return key;
  }
  template <typename Change>
  long long WritesOf(Change change) {
    const long long before = file_calls::FileWritesMade();
    change();
    return file_calls::FileWritesMade() - before;
  }
  // The writes of a successful add or removal of a key; -1 when it failed.
  long long AddWrites(int16_t x, int key, int32_t record) {
    int16_t result = -1;
    const long long writes = WritesOf([&] { result = SCDCKADD(x, Key(key).c_str(), record); });
    return result == SC_SUCCESS ? writes : -1;
  }
  long long RemoveWrites(int16_t x, int key, int32_t record) {
    int16_t result = -1;
    const long long writes = WritesOf([&] { result = SCDCKDEL(x, Key(key).c_str(), record); });
    return result == SC_SUCCESS ? writes : -1;
  }
};

TEST_F(ChangeWrites, AnAppendIsTheRecordAndTheCount) {
  const int16_t t = NewTable("w.dbf", kTransactionLayout, 5);
  const double dollars = 100, nav = 10, shares = 10;
  for (int i = 1; i <= 3; ++i) {
    SCDDFPUT(t, 0, "05/01/93");
    SCDDFPUT(t, 1, &dollars);
    SCDDFPUT(t, 2, &nav);
    SCDDFPUT(t, 3, &shares);
    SCDDFPUT(t, 4, "Deposit");
    int32_t record = 0;
    EXPECT_EQ(WritesOf([&] { ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS); }), 2);
    EXPECT_EQ(record, i);
    EXPECT_EQ(U32At(ReadBytes(Path("w.dbf")), 4), static_cast<uint32_t>(i));
  }
  EXPECT_EQ(WritesOf([&] { ASSERT_EQ(SCDDRDEL(t, 2), SC_SUCCESS); }), 1);
  ASSERT_EQ(SCDDRGET(t, 2), SC_DELETED);
}

TEST_F(ChangeWrites, AKeyIntoALeafWithRoomIsOneWriteInPlace) {
  const int16_t x = SequentialIndex(100);  // the last leaf holds 44
  const NtxInspection before = InspectNtx(Path("w.ntx"));
  ASSERT_EQ(before.error, "");
  ASSERT_GT(before.depth, 1);
  EXPECT_EQ(AddWrites(x, 101, 101), 1);
  const NtxInspection after = InspectNtx(Path("w.ntx"));
  ASSERT_EQ(after.error, "");
  EXPECT_EQ(after.pages, before.pages);
  ASSERT_EQ(after.entries.size(), 101u);
  EXPECT_EQ(after.entries.back(), std::pair(Key(101), 101u));
  // A root that is a leaf, too.
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  const int16_t small = NewIndex("s.ntx", 8);
  EXPECT_EQ(AddWrites(small, 5, 5), 1);
  EXPECT_EQ(AddWrites(small, 3, 3), 1);
  EXPECT_EQ(RemoveWrites(small, 5, 5), 1);
  ASSERT_EQ(SCDCCLOSE(small), SC_SUCCESS);
  const NtxInspection root = InspectNtx(Path("s.ntx"));
  ASSERT_EQ(root.error, "");
  EXPECT_EQ(root.entries, (std::vector<std::pair<std::string, uint32_t>>{{Key(3), 3u}}));
}

TEST_F(ChangeWrites, ARemovalFromALeafThatStaysHalfFullIsOneWriteInPlace) {
  const int16_t x = SequentialIndex(100);
  EXPECT_EQ(RemoveWrites(x, 90, 90), 1);
  const NtxInspection tree = InspectNtx(Path("w.ntx"));
  ASSERT_EQ(tree.error, "");
  ASSERT_EQ(tree.entries.size(), 99u);
  for (const auto& [key, record] : tree.entries) EXPECT_NE(record, 90u);
}

TEST_F(ChangeWrites, ChangesBeyondOneLeafKeepTheTreeSound) {
  // A full first leaf splits; a leaf of 27 that loses one borrows or merges.
  const int16_t x = SequentialIndex(100);
  long long split = 0;
  for (int i = 0; i < 40; ++i) {
    split = std::max(split, AddWrites(x, 1, 1000 + i));
  }
  EXPECT_GT(split, 1);
  EXPECT_GT(RemoveWrites(x, 40, 40), 1);
  const NtxInspection tree = InspectNtx(Path("w.ntx"));
  ASSERT_EQ(tree.error, "");
  EXPECT_EQ(tree.underfullPages, 0u);
  EXPECT_EQ(tree.entries.size(), 139u);
}

TEST_F(ChangeWrites, ALeafThatFellShortIsRefilledForMoreThanItsNextRemoval) {
  // Leaves 1..27, 29..55 and 57..100; the middle one grows to 47 entries.
  const int16_t x = SequentialIndex(100);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(SCDCKADD(x, Key(30).c_str(), 1000 + i), SC_SUCCESS);
  // The last leaf falls short at its 18th removal and takes entries from
  // the middle one; then it has room to lose more before it falls short again.
  int removed = 100;
  for (; removed > 83; --removed) {
    ASSERT_EQ(RemoveWrites(x, removed, removed), 1);
  }
  EXPECT_GT(RemoveWrites(x, removed, removed), 1);
  for (int i = 0; i < 5; ++i) {
    --removed;
    EXPECT_EQ(RemoveWrites(x, removed, removed), 1) << "removing " << removed;
  }
  const NtxInspection tree = InspectNtx(Path("w.ntx"));
  ASSERT_EQ(tree.error, "");
  EXPECT_EQ(tree.underfullPages, 0u);
  ASSERT_EQ(tree.entries.size(), 120u - 23u);
  EXPECT_EQ(tree.entries.back(), std::pair(Key(removed - 1), static_cast<uint32_t>(removed - 1)));
}

}  // namespace
}  // namespace softc_test
