// Damaged and foreign-looking files give negative results: never a crash,
// never an endless walk.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "softc_test_util.h"
#include "support/index_walk.h"

namespace softc_test {
namespace {

using Bytes = std::vector<unsigned char>;

void PutU16(Bytes& b, size_t at, uint32_t v) {
  b.at(at) = static_cast<unsigned char>(v);
  b.at(at + 1) = static_cast<unsigned char>(v >> 8);
}
void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b.at(at + i) = static_cast<unsigned char>(v >> (8 * i));
}

// True when nothing holds the file's lock.
bool NoLockOn(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

class BadFiles : public LibraryTest {
 protected:
  // A sound table of two NAV records.
  Bytes GoodTable() {
    const int16_t t = NewTable("good.nav", kNavLayout, 2);
    for (const char* date : {"01/01/95", "02/02/95"}) {
      SCDDFPUT(t, 0, date);
      int32_t record = 0;
      EXPECT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
    }
    EXPECT_EQ(SCDDCLOSE(t), SC_SUCCESS);
    return ReadBytes(Path("good.nav"));
  }
  // A sound index of two levels.
  Bytes GoodIndex() {
    const int16_t x = NewIndex("good.ntx", 8, "dtoc(date)");
    for (int i = 0; i < 120; ++i) {
      EXPECT_EQ(SCDCKADD(x, std::to_string(10000000 + i).c_str(), i + 1), SC_SUCCESS);
    }
    EXPECT_EQ(SCDCCLOSE(x), SC_SUCCESS);
    return ReadBytes(Path("good.ntx"));
  }
};

struct TableCase {
  const char* what;
  std::function<void(Bytes&)> damage;
};

// Writes the sound bytes with the case's damage to the file and opens it as
// an index; the bytes written go to *damaged.
int16_t OpenDamagedIndex(const std::string& path, const Bytes& good, const TableCase& c,
                         Bytes* damaged) {
  *damaged = good;
  c.damage(*damaged);
  WriteBytes(path, *damaged);
  int16_t x = -1;
  EXPECT_EQ(SCDCOPENX(&x, path.c_str(), 0), SC_SUCCESS);
  return x;
}

TEST_F(BadFiles, DamagedTablesDoNotOpen) {
  const Bytes good = GoodTable();
  ASSERT_EQ(good.size(), 97u + 2 * 16 + 1);
  const TableCase cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }},
      {"shorter than a header", [](Bytes& b) { b.resize(20); }},
      {"cut inside the descriptors", [](Bytes& b) { b.resize(70); }},
      {"cut inside a record", [](Bytes& b) { b.resize(97 + 16 + 5); }},
      {"not version 3", [](Bytes& b) { b[0] = 0x30; }},
      {"more records counted than present", [](Bytes& b) { PutU32(b, 4, 3); }},
      {"absurd record count", [](Bytes& b) { PutU32(b, 4, 0xFFFFFFFF); }},
      {"header length past the end", [](Bytes& b) { PutU16(b, 8, 0xFFFF); }},
      {"header length below one field", [](Bytes& b) { PutU16(b, 8, 40); }},
      {"header length before the terminator", [](Bytes& b) { PutU16(b, 8, 96); }},
      {"no 0x0D terminator", [](Bytes& b) { b[96] = ' '; }},
      {"record length disagrees", [](Bytes& b) { PutU16(b, 10, 17); }},
      {"unknown field type", [](Bytes& b) { b[32 + 11] = 'X'; }},
      {"zero field length", [](Bytes& b) { b[64 + 16] = 0; }},
      {"decimals too many for the width", [](Bytes& b) { b[64 + 17] = 7; }},
      {"empty field name", [](Bytes& b) { b[32] = 0; }},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = good;
    c.damage(b);
    WriteBytes(Path("bad.nav"), b);
    int16_t t = 5;
    EXPECT_EQ(SCDDOPENX(&t, Path("bad.nav").c_str(), 0), SC_BADFILE);
    EXPECT_EQ(t, -1);
    // The failed open left no lock behind and the file as it was.
    EXPECT_EQ(ReadBytes(Path("bad.nav")), b);
    EXPECT_TRUE(NoLockOn(Path("bad.nav")));
  }
}

TEST_F(BadFiles, ATableWithAGarbledNumberReadsAsZeroWithAnError) {
  Bytes b = GoodTable();
  std::copy_n("12x.5", 5, b.begin() + 97 + 1 + 8);
  WriteBytes(Path("odd.nav"), b);
  int16_t t = -1;
  ASSERT_EQ(SCDDOPENX(&t, Path("odd.nav").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDDRGET(t, 1), SC_SUCCESS);
  double value = 5.0;
  EXPECT_EQ(SCDDFGET(t, 1, &value), SC_BADDATA);
  EXPECT_EQ(value, 0.0);
  std::copy_n("1995x101", 8, b.begin() + 97 + 16 + 1);
  ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  WriteBytes(Path("odd.nav"), b);
  ASSERT_EQ(SCDDOPENX(&t, Path("odd.nav").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDDRGET(t, 2), SC_SUCCESS);
  char date[9] = "same";
  EXPECT_EQ(SCDDFGET(t, 0, date), SC_BADDATE);
  EXPECT_STREQ(date, "same");
}

struct IndexCase {
  const char* what;
  std::function<void(Bytes&)> damage;
  int16_t open;      // result of the open
  int16_t top;       // result of SCDCKTOP when it opened
  int16_t walk_end;  // the result that ends a walk when it opened
};

TEST_F(BadFiles, DamagedIndexesFailWithoutCrashOrEndlessWalk) {
  const Bytes good = GoodIndex();
  const uint32_t root = U32At(good, 4);
  ASSERT_NE(U32At(good, root + U16At(good, root + 2)), 0u) << "the root should be inner";
  auto child = [](const Bytes& b, uint32_t page, size_t slot) {
    return U32At(b, page + U16At(b, page + 2 + 2 * slot));
  };
  const IndexCase cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }, SC_BADFILE, 0, 0},
      {"the header alone", [](Bytes& b) { b.resize(1024); }, SC_BADFILE, 0, 0},
      {"wrong signature", [](Bytes& b) { PutU16(b, 0, 0x4242); }, SC_BADFILE, 0, 0},
      {"zero key length", [](Bytes& b) { PutU16(b, 14, 0); }, SC_BADFILE, 0, 0},
      {"item size disagrees", [](Bytes& b) { PutU16(b, 12, 12); }, SC_BADFILE, 0, 0},
      {"more items than a page holds", [](Bytes& b) { PutU16(b, 18, 200); }, SC_BADFILE, 0, 0},
      {"root inside a page", [](Bytes& b) { PutU32(b, 4, 1500); }, SC_BADFILE, 0, 0},
      {"root past the end", [](Bytes& b) { PutU32(b, 4, 1024 * 500); }, SC_BADFILE, 0, 0},
      {"root at the header", [](Bytes& b) { PutU32(b, 4, 0); }, SC_BADFILE, 0, 0},
      {"root count above the maximum", [root](Bytes& b) { PutU16(b, root, 60); }, SC_BADFILE, 0, 0},
      {"root slot offset off the page", [root](Bytes& b) { PutU16(b, root + 2, 1020); }, SC_BADFILE,
       0, 0},
      {"root child past the end",
       [&](Bytes& b) { PutU32(b, root + U16At(b, root + 2), 1024 * 400); }, SC_BADFILE, 0, 0},
      {"root mixing leaf and inner slots",
       [&](Bytes& b) { PutU32(b, root + U16At(b, root + 2), 0); }, SC_BADFILE, 0, 0},
      {"root keys out of order",
       [&](Bytes& b) {
         if (U16At(b, root) >= 2) b[root + U16At(b, root + 2) + 8] = '9';
       },
       SC_BADFILE, 0, 0},
      {"a page that points back to the root",
       [&](Bytes& b) { PutU32(b, root + U16At(b, root + 2), root); }, SC_SUCCESS, SC_BADFILE,
       SC_BADFILE},
      {"a leaf with an impossible count", [&](Bytes& b) { PutU16(b, child(b, root, 0), 999); },
       SC_SUCCESS, SC_BADFILE, SC_BADFILE},
      {"a leaf with keys out of order",
       [&](Bytes& b) {
         const uint32_t leaf = child(b, root, 0);
         b[leaf + U16At(b, leaf + 2) + 8] = 0xFF;
       },
       SC_SUCCESS, SC_BADFILE, SC_BADFILE},
      {"two slots sharing one leaf",
       [&](Bytes& b) { PutU32(b, root + U16At(b, root + 2 + 2), child(b, root, 0)); }, SC_SUCCESS,
       SC_SUCCESS, SC_BADFILE},
      {"a zeroed last leaf",
       [&](Bytes& b) {
         const uint32_t last = child(b, root, U16At(b, root));
         std::fill(b.begin() + last, b.begin() + last + 1024, 0);
       },
       SC_SUCCESS, SC_SUCCESS, SC_BADFILE},
      {"a file cut to two pages", [](Bytes& b) { b.resize(2048); }, SC_BADFILE, 0, 0},
      {"a leaf key above the separator after it",
       [&](Bytes& b) {
         const uint32_t leaf = child(b, root, 0);
         const size_t last = U16At(b, leaf + 2 + 2 * (U16At(b, leaf) - 1u));
         b[leaf + last + 8] = '9';
       },
       SC_SUCCESS, SC_BADFILE, SC_BADFILE},
      {"a leaf entry of record 0",
       [&](Bytes& b) {
         const uint32_t leaf = child(b, root, 1);
         PutU32(b, leaf + U16At(b, leaf + 2) + 4, 0);
       },
       SC_SUCCESS, SC_SUCCESS, SC_BADFILE},
      {"a leaf with a key count of 0xFFFF", [&](Bytes& b) { PutU16(b, child(b, root, 1), 0xFFFF); },
       SC_SUCCESS, SC_SUCCESS, SC_BADFILE},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = good;
    c.damage(b);
    WriteBytes(Path("bad.ntx"), b);
    int16_t x = 5;
    ASSERT_EQ(SCDCOPENX(&x, Path("bad.ntx").c_str(), 0), c.open);
    if (c.open < 0) {
      EXPECT_EQ(x, -1);
      continue;
    }
    char key[9] = {};
    int32_t record = 0;
    EXPECT_EQ(SCDCKTOP(x, key, &record), c.top);
    int16_t result = c.top;
    for (int steps = 0; result == SC_SUCCESS && steps < 1000; ++steps) {
      result = SCDCKNEXT(x, key, &record);
    }
    EXPECT_EQ(result, c.walk_end);
    // The other operations report and stop too.
    std::strcpy(key, "100001");
    SCDCKFIND(x, key, &record, 1);
    if (result < 0) {
      // Once damage is seen, nothing is written into the file, also where
      // the change would go through sound pages.
      EXPECT_EQ(SCDCKADD(x, "10000050", 500), SC_BADFILE);
      EXPECT_EQ(SCDCKDEL(x, "10000000", 1), SC_BADFILE);
    } else {
      SCDCKADD(x, "10000050", 500);
      SCDCKDEL(x, "10000119", 120);
    }
    EXPECT_EQ(SCDCCLOSE(x), SC_SUCCESS);
    if (result < 0) {
      EXPECT_EQ(ReadBytes(Path("bad.ntx")), b);
    }
  }
}

// A damaged free list must not hand out pages of the tree: the adds that
// need fresh pages then overwrite entries. Each case damages the list of a
// sound two-level index and adds enough keys to split its leaves; every
// entry, old and newly added, must still be there.
TEST_F(BadFiles, ADamagedFreeListLosesNoEntries) {
  const Bytes good = GoodIndex();
  const uint32_t root = U32At(good, 4);
  const uint32_t first_leaf = U32At(good, root + U16At(good, root + 2));
  const uint32_t end = static_cast<uint32_t>(good.size());
  // A free page past the end of the tree that links on to `next`: key count
  // 0, offset 0 pointing to its first item, whose child field is the link.
  auto free_page_linking_to = [end](Bytes& b, uint32_t next) {
    b.resize(end + 1024, 0);
    PutU16(b, end + 2, 200);
    PutU32(b, end + 200, next);
    PutU32(b, 8, end);
  };
  const TableCase cases[] = {
      {"the head is a leaf of the tree", [&](Bytes& b) { PutU32(b, 8, first_leaf); }},
      {"the head is the root", [&](Bytes& b) { PutU32(b, 8, root); }},
      {"the head is inside a page", [&](Bytes& b) { PutU32(b, 8, 77); }},
      {"a free page links to a leaf", [&](Bytes& b) { free_page_linking_to(b, first_leaf); }},
      {"a free page links to itself", [&](Bytes& b) { free_page_linking_to(b, end); }},
      {"a free page links past the end", [&](Bytes& b) { free_page_linking_to(b, end + 4096); }},
      {"a free page links into a page", [&](Bytes& b) { free_page_linking_to(b, 1030); }},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b;
    const int16_t x = OpenDamagedIndex(Path("bad.ntx"), good, c, &b);
    ASSERT_GE(x, 0);
    std::vector<std::pair<std::string, int32_t>> expected;
    for (int i = 0; i < 120; ++i) expected.emplace_back(std::to_string(10000000 + i), i + 1);
    for (int i = 0; i < 200; ++i) {
      const std::string key = std::to_string(10000000 + (i * 37) % 120);
      const int16_t added = SCDCKADD(x, key.c_str(), 1000 + i);
      ASSERT_GE(added, 0);
      expected.emplace_back(key, 1000 + i);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::pair<std::string, int32_t>> walked = testing_support::EntriesOf(x);
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end(),
                               [](const auto& p, const auto& q) { return p.first < q.first; }));
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, expected);
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  }
}

// A change reads only the pages on its way; it must still not be keyed into
// a tree that is damaged elsewhere. The whole tree is checked before an
// open's first change (and by SCDCCHECK).
TEST_F(BadFiles, NoChangeGoesIntoATreeDamagedOffItsPath) {
  const Bytes good = GoodIndex();
  const uint32_t root = U32At(good, 4);
  auto child = [](const Bytes& b, uint32_t page, size_t slot) {
    return U32At(b, page + U16At(b, page + 2 + 2 * slot));
  };
  const TableCase cases[] = {
      {"the last leaf with a count of 0xFFFF",
       [&](Bytes& b) { PutU16(b, child(b, root, U16At(b, root)), 0xFFFF); }},
      {"the last leaf reached twice",
       [&](Bytes& b) {
         PutU32(b, root + U16At(b, root + 2 + 2 * U16At(b, root)), child(b, root, 1));
       }},
      {"a key of the last leaf out of order",
       [&](Bytes& b) {
         const uint32_t last = child(b, root, U16At(b, root));
         b[last + U16At(b, last + 2) + 8] = '0';
       }},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b;
    const int16_t x = OpenDamagedIndex(Path("bad.ntx"), good, c, &b);
    ASSERT_GE(x, 0);
    // The first leaf is sound: its keys read and a find there succeeds.
    char key[9] = "10000001";
    int32_t record = 0;
    ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS);
    EXPECT_EQ(SCDCKADD(x, "10000002", 900), SC_BADFILE);
    EXPECT_EQ(SCDCKDEL(x, "10000001", 2), SC_BADFILE);
    EXPECT_EQ(SCDCCHECK(x), SC_BADFILE);
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
    EXPECT_EQ(ReadBytes(Path("bad.ntx")), b);
  }
  WriteBytes(Path("good.ntx"), good);
  int16_t x = -1;
  ASSERT_EQ(SCDCOPENX(&x, Path("good.ntx").c_str(), 0), SC_SUCCESS);
  EXPECT_EQ(SCDCCHECK(x), SC_SUCCESS);
  EXPECT_EQ(SCDCKADD(x, "10000002", 900), SC_SUCCESS);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
}

}  // namespace
}  // namespace softc_test
