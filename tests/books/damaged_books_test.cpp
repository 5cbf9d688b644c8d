// Damaged books: a table whose count disagrees with its records, an index
// whose pages are no sound tree. The program names the file and points to
// Check Books; it shows no part of the books as the whole and writes
// nothing into them.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "book_fixture.h"

namespace books_test {
namespace {

using testing_support::ReplayResult;
using testing_support::TempDir;

struct Damage {
  const char* what;
  const char* file;
  std::function<void(std::string&)> change;
};

// The pages of an index: the root and its first and last children.
uint32_t Root(const std::string& b) {
  return U32(b, 4);
}
uint32_t Child(const std::string& b, uint32_t page, uint32_t slot) {
  return U32(b, page + U16(b, page + 2 + 2 * slot));
}
size_t Item(const std::string& b, uint32_t page, uint32_t slot) {
  return page + U16(b, page + 2 + 2 * slot);
}

const Damage kFundDamage[] = {
    {"a count below the records present", "!abc.dbf", [](std::string& b) { PutU32(b, 4, 1); }},
    {"a count above the records present", "!abc.dbf", [](std::string& b) { PutU32(b, 4, 61); }},
    {"a page cycle", "!abc.ntx",
     [](std::string& b) { PutU32(b, Item(b, Child(b, Root(b), 0), 0), Root(b)); }},
    {"a key count of 0xFFFF", "!abc.ntx",
     [](std::string& b) { PutU16(b, Child(b, Root(b), 1), 0xFFFF); }},
    {"offsets outside the page", "!abc.ntx",
     [](std::string& b) { PutU16(b, Child(b, Root(b), 1) + 2, 1020); }},
    {"keys out of order", "!abc.ntx",
     [](std::string& b) { b.at(Item(b, Child(b, Root(b), 1), 3) + 8) = '0'; }},
    {"a key for a record beyond the table", "!abc.ntx",
     [](std::string& b) { PutU32(b, Item(b, Child(b, Root(b), 1), 5) + 4, 999); }},
};

class DamagedFund : public testing::TestWithParam<Damage> {};

// 60 transactions: a root and two leaves.
TEST_P(DamagedFund, IsRefusedByEveryViewAndLeftAsItIs) {
  const Damage& d = GetParam();
  TempDir dir;
  MakeBooks(dir.path(), 60);
  std::string b = Bytes(dir / d.file);
  if (std::string(d.file) == "!abc.ntx") {
    ASSERT_NE(U32(b, Item(b, Root(b), 0)), 0u) << "the root should be inner";
  }
  d.change(b);
  SetBytes(dir / d.file, b);
  testing_support::WriteFile(dir / "win.ini", testing_support::JournalPrinter("print.jnl"));
  const auto before = Snapshot(dir.path());

  const std::string refused = DamagedMessage(d.file) + "answer ok\n";
  const std::string file = FileAnswer(dir.path(), "!abc.dbf");
  const ReplayResult result =
      RunBooks(dir.path(), "menu 101\n" + file + refused +
                               // The registry closed on its own: the menu is there again.
                               "menu 106\n" + file + refused);
  EXPECT_TRUE(result.HasLine("close TRANSLIST IDCANCEL")) << result.transcript;
  EXPECT_EQ(Changed(before, Snapshot(dir.path())), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir / "print.jnl"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFund, testing::ValuesIn(kFundDamage),
                         [](const testing::TestParamInfo<Damage>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The master pair at the start: the program names the file and ends.
TEST(DamagedMaster, StopsTheStart) {
  const Damage damages[] = {
      {"a count below the records present", "ACCOUNTS.DBF",
       [](std::string& b) { PutU32(b, 4, 1); }},
      {"a key count of 0xFFFF", "ACCOUNTS.NTX", [](std::string& b) { PutU16(b, Root(b), 0xFFFF); }},
      {"a key for a record beyond the table", "ACCOUNTS.NTX",
       [](std::string& b) { PutU32(b, Item(b, Root(b), 1) + 4, 7); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    MakeBooks(dir.path(), 1);
    std::string b = Bytes(dir / d.file);
    d.change(b);
    SetBytes(dir / d.file, b);
    const auto before = Snapshot(dir.path());
    const ReplayResult result = RunBooks(dir.path(), DamagedMessage(d.file) + "answer ok\n", 1);
    EXPECT_TRUE(result.LinesStartingWith("open ").empty()) << result.transcript;
    EXPECT_EQ(Changed(before, Snapshot(dir.path())), std::vector<std::string>{});
  }
}

// A damaged NAV history: the NAV trace and the NAV entry refuse it, and the
// NAV entry stores nothing, not even in the master record.
TEST(DamagedHistory, IsNeitherShownNorWritten) {
  TempDir dir;
  MakeBooks(dir.path(), 60);
  std::string b = Bytes(dir / "!abc.nax");
  PutU16(b, Child(b, Root(b), 0), 0xFFFF);
  SetBytes(dir / "!abc.nax", b);
  const auto before = Snapshot(dir.path());
  const std::string refused = DamagedMessage("!abc.nax") + "answer ok\n";
  RunBooks(dir.path(), OpenRegistry(dir.path(), "!abc.dbf") + "click 607\n" + refused +
                           "expect dialog TRANSLIST\nclick 2\n"
                           "menu 103\nselect 201 0\nclick 204\ntype 501 \"12\"\nclick 1\n" +
                           refused + "expect dialog NEWNAV\nclick 2\nclick 2\n");
  EXPECT_EQ(Changed(before, Snapshot(dir.path())), std::vector<std::string>{});
}

}  // namespace
}  // namespace books_test
