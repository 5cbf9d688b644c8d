// The check of a whole index before its first change is made only where the
// tree is not known to be sound: a walk from the top to the end that entered
// no page twice proves it sound, and so does a check while the library held
// the file without a break. A walk that met a page twice proves nothing,
// and once the library let the file go, it is checked again.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_calls/fault_hooks.h"
#include "platform/softc/table_read_cache.h"
#include "softc_test_util.h"

namespace softc_test {
namespace {

using Bytes = std::vector<unsigned char>;

void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b.at(at + static_cast<size_t>(i)) = static_cast<unsigned char>(v >> (8 * i));
}

class TreeChecks : public LibraryTest {
 protected:
  // An index of `count` entries of one key, closed; its bytes.
  Bytes EqualKeys(const std::string& name, int count) {
    const int16_t x = NewIndex(name, 8);
    for (int32_t record = 1; record <= count; ++record)
      EXPECT_EQ(SCDCKADD(x, "same", record), SC_SUCCESS);
    EXPECT_EQ(SCDCCLOSE(x), SC_SUCCESS);
    return ReadBytes(Path(name));
  }
  int16_t Open(const std::string& name) {
    int16_t x = -1;
    EXPECT_EQ(SCDCOPENX(&x, Path(name).c_str(), 0), SC_SUCCESS);
    return x;
  }
  // The result of a walk from the top: SC_END when it reached the end.
  int16_t WalkToTheEnd(int16_t x, int* steps) {
    char key[16];
    int32_t record = 0;
    *steps = 0;
    int16_t r = SCDCKTOP(x, key, &record);
    while (r == SC_SUCCESS) {
      ++*steps;
      r = SCDCKNEXT(x, key, &record);
    }
    return r;
  }
  template <typename Operation>
  long long ReadsOf(Operation operation) {
    const long long before = file_calls::FileReadsMade();
    operation();
    return file_calls::FileReadsMade() - before;
  }
  // A check of the whole tree reads the file in blocks: at least half of
  // them where an open or a short walk read a few before it.
  long long HalfTheBlocks(const std::string& name) const {
    const auto bytes = static_cast<long long>(std::filesystem::file_size(Path(name)));
    const auto block = static_cast<long long>(softc::TableReadCache::kBlockSize);
    const long long blocks = (bytes + block - 1) / block;
    EXPECT_GE(blocks, 8) << "too small a file to tell a check from none";
    return blocks / 2;
  }
};

TEST_F(TreeChecks, AWalkThatMetAPageTwiceLeavesTheCheckToTheFirstChange) {
  Bytes b = EqualKeys("twice.ntx", 120);  // a root over a few leaves
  // The root's last child pointer leads to the leaf before it: a walk goes
  // through that leaf twice, and as its keys are all equal it notices
  // nothing out of order.
  const uint32_t root = U32At(b, 4);
  const uint16_t count = U16At(b, root);
  ASSERT_GE(count, 2u);
  const uint32_t before = U32At(b, root + U16At(b, root + 2 + 2 * (count - 1)));
  PutU32(b, root + U16At(b, root + 2 + 2 * count), before);
  WriteBytes(Path("twice.ntx"), b);
  const int16_t x = Open("twice.ntx");
  int steps = 0;
  ASSERT_EQ(WalkToTheEnd(x, &steps), SC_END);
  EXPECT_EQ(SCDCKADD(x, "same", 500), SC_BADFILE);
  EXPECT_EQ(SCDCCHECK(x), SC_BADFILE);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  EXPECT_EQ(ReadBytes(Path("twice.ntx")), b) << "nothing was written into it";
}

TEST_F(TreeChecks, AWalkToTheEndSparesTheFirstChangeItsCheck) {
  // More leaves than the index keeps: a check after the walk would read
  // the file again.
  EqualKeys("long.ntx", 20000);
  const int16_t x = Open("long.ntx");
  int steps = 0;
  ASSERT_EQ(WalkToTheEnd(x, &steps), SC_END);
  ASSERT_EQ(steps, 20000);
  int16_t added = -1;
  EXPECT_LE(ReadsOf([&] { added = SCDCKADD(x, "same", 20001); }), 2);
  EXPECT_EQ(added, SC_SUCCESS);
  // A walk cut short proves nothing.
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  const int16_t y = Open("long.ntx");
  char key[16];
  int32_t record = 0;
  ASSERT_EQ(SCDCKTOP(y, key, &record), SC_SUCCESS);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(SCDCKNEXT(y, key, &record), SC_SUCCESS);
  EXPECT_GE(ReadsOf([&] { added = SCDCKADD(y, "same", 20002); }), HalfTheBlocks("long.ntx"));
  EXPECT_EQ(added, SC_SUCCESS);
  ASSERT_EQ(SCDCCLOSE(y), SC_SUCCESS);
}

TEST_F(TreeChecks, ATreeFoundSoundIsNotReadAgainWhileTheLibraryHoldsItsFile) {
  EqualKeys("held.ntx", 20000);
  ASSERT_EQ(SCDJOPEN(Path("books.jnl").c_str()), SC_SUCCESS);
  int16_t x = Open("held.ntx");
  EXPECT_GE(ReadsOf([&] { EXPECT_EQ(SCDCCHECK(x), SC_SUCCESS); }), HalfTheBlocks("held.ntx"));
  // Changed by an operation, the file is held by the library after the
  // close too, until the journal lets it go.
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "same", 20001), SC_SUCCESS);
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  x = Open("held.ntx");
  EXPECT_EQ(ReadsOf([&] { EXPECT_EQ(SCDCCHECK(x), SC_SUCCESS); }), 0);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  // Let go, the file is another program's to change: it is checked anew,
  // and found damaged when it was.
  ASSERT_EQ(SCDJCLOSE(), SC_SUCCESS);
  Bytes damaged = ReadBytes(Path("held.ntx"));
  const uint32_t root = U32At(damaged, 4);
  PutU32(damaged, root + U16At(damaged, root + 2), root);  // the first child is the root
  WriteBytes(Path("held.ntx"), damaged);
  x = Open("held.ntx");
  EXPECT_EQ(SCDCCHECK(x), SC_BADFILE);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

TEST_F(TreeChecks, ARolledBackOperationLeavesNoTreeKnownSound) {
  EqualKeys("undone.ntx", 20000);
  ASSERT_EQ(SCDJOPEN(Path("books.jnl").c_str()), SC_SUCCESS);
  const int16_t x = Open("undone.ntx");
  ASSERT_EQ(SCDCCHECK(x), SC_SUCCESS);
  ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "same", 20001), SC_SUCCESS);
  ASSERT_EQ(SCDJABORT(), SC_SUCCESS);
  // What the file holds now is what it held before the operation, read
  // from the disk: it is checked again before the next change.
  EXPECT_GE(ReadsOf([&] { EXPECT_EQ(SCDCCHECK(x), SC_SUCCESS); }), HalfTheBlocks("undone.ntx"));
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

}  // namespace
}  // namespace softc_test
