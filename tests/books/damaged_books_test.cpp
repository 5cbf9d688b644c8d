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

class DamagedFund : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFund, IsRefusedByEveryViewAndLeftAsItIs) {
  const Damage& d = GetParam();
  TempDir dir;
  MakeBooks(dir.path(), 60);
  if (std::string(d.file) == "!abc.ntx") {
    const std::string b = Bytes(dir / d.file);
    ASSERT_NE(ChildPage(b, RootPage(b), 0), 0u) << "the root should be inner";
  }
  Apply(dir.path(), d);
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

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFund, testing::ValuesIn(FundDamages()),
                         DamageName);

// The master pair at the start: the program names the file and offers
// Check Books; without it, it ends.
TEST(DamagedMaster, StopsTheStart) {
  const Damage damages[] = {
      {"a count below the records present", "ACCOUNTS.DBF",
       [](std::string& b) { PutU32(b, 4, 1); }},
      {"a key count of 0xFFFF", "ACCOUNTS.NTX",
       [](std::string& b) { PutU16(b, RootPage(b), 0xFFFF); }},
      {"a key for a record beyond the table", "ACCOUNTS.NTX",
       [](std::string& b) { PutU32(b, ItemAt(b, RootPage(b), 1) + 4, 7); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    MakeBooks(dir.path(), 1);
    Apply(dir.path(), d);
    const auto before = Snapshot(dir.path());
    const ReplayResult result =
        RunBooks(dir.path(), DamagedAtStartQuestion(d.file) + "answer no\n", 1);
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
  PutU16(b, ChildPage(b, RootPage(b), 0), 0xFFFF);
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
