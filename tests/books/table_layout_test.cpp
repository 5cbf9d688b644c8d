// A table whose fields differ from the program's layout (as another tool may
// leave it) is refused when it is opened, with a message naming the file and
// the field; none of its fields is read into a buffer of another width, and
// nothing is written into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book_fixture.h"
#include "platform/softc/softc.h"

namespace books_test {
namespace {

using testing_support::ReplayResult;
using testing_support::TempDir;

const std::vector<SCDDFIELD> kTransaction = {{"date", 'd', 8, 0},
                                             {"trans", 'n', 10, 2},
                                             {"nav", 'n', 7, 2},
                                             {"shares", 'n', 13, 3},
                                             {"action", 'c', 12, 0}};
const std::vector<SCDDFIELD> kNavHistory = {{"date", 'd', 8, 0}, {"nav", 'n', 7, 2}};
const std::vector<SCDDFIELD> kMaster = {
    {"name", 'c', 12, 0}, {"nav", 'n', 7, 2}, {"shares", 'n', 13, 3}, {"up_or_down", 'c', 1, 0}};

// A table made anew with these fields and two records of long texts and
// numbers in every field (texts wider than the program's fields).
void MakeTable(const fs::path& file, const std::vector<SCDDFIELD>& fields,
               const std::string& firstText) {
  SCDINIT(20, 0);
  fs::remove(file);
  ASSERT_EQ(SCDDCREATE(file.c_str(), static_cast<int16_t>(fields.size()), fields.data(), 6),
            SC_SUCCESS);
  int16_t t = -1;
  ASSERT_EQ(SCDDOPENX(&t, file.c_str(), 0), SC_SUCCESS);
  for (int n = 0; n < 2; ++n) {
    for (size_t f = 0; f < fields.size(); ++f) {
      const double number = 12.5;
      const std::string text = f == 0 ? firstText : std::string(60, 'W');
      if ((fields[f].type | 0x20) == 'n') {
        SCDDFPUT(t, static_cast<int16_t>(f), &number);
      } else if ((fields[f].type | 0x20) == 'd') {
        SCDDFPUT(t, static_cast<int16_t>(f), "05/01/93");
      } else {
        SCDDFPUT(t, static_cast<int16_t>(f), text.c_str());
      }
    }
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
  }
  SCDDCLOSE(t);
  SCDTERM();
}

std::vector<SCDDFIELD> Without(std::vector<SCDDFIELD> fields, size_t n) {
  fields.erase(fields.begin() + static_cast<long>(n));
  return fields;
}
std::vector<SCDDFIELD> Reshaped(std::vector<SCDDFIELD> fields, size_t n, char type, int16_t length,
                                int16_t decimals) {
  fields[n].type = type;
  fields[n].length = length;
  fields[n].decimals = decimals;
  return fields;
}
std::vector<SCDDFIELD> Swapped(std::vector<SCDDFIELD> fields, size_t a, size_t b) {
  std::swap(fields[a], fields[b]);
  return fields;
}
std::vector<SCDDFIELD> WithExtra(std::vector<SCDDFIELD> fields) {
  fields.push_back({"remark", 'c', 40, 0});
  return fields;
}

struct LayoutCase {
  const char* what;
  const char* file;
  std::vector<SCDDFIELD> fields;
  const char* detail;
};

// Real books, then the case's table made anew in its layout.
FolderBytes BooksWithTable(const fs::path& dir, int deposits, const LayoutCase& c,
                           const std::string& firstText) {
  MakeBooks(dir, deposits);
  MakeTable(dir / c.file, c.fields, firstText);
  return Snapshot(dir);
}

// The fund's tables: the registry refuses to open, and so do its report
// and the NAV trace.
TEST(TableLayout, AFundTableOfAnotherLayoutIsRefused) {
  const LayoutCase cases[] = {
      {"no SHARES", "!abc.dbf", Without(kTransaction, 3), "the field SHARES is missing"},
      {"ACTION 40 wide", "!abc.dbf", Reshaped(kTransaction, 4, 'c', 40, 0),
       "the field ACTION is 40 characters wide, not 12"},
      {"fields reordered", "!abc.dbf", Swapped(kTransaction, 0, 1),
       "the field DATE is field 2, not field 1"},
      {"DATE as text", "!abc.dbf", Reshaped(kTransaction, 0, 'c', 30, 0),
       "the field DATE is a character field, not a date field"},
      {"a field more", "!abc.dbf", WithExtra(kTransaction),
       "the field REMARK does not belong there"},
      {"NAV with 3 decimals", "!abc.nav", Reshaped(kNavHistory, 1, 'n', 7, 3),
       "the field NAV has 3 decimals, not 2"},
      {"NAV history DATE 12 wide", "!abc.nav", Reshaped(kNavHistory, 0, 'c', 12, 0),
       "the field DATE is a character field, not a date field"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const FolderBytes before =
        BooksWithTable(dir.path(), 2, c, "05/01/93 and more text than the field holds");
    testing_support::WriteFile(dir / "win.ini", testing_support::JournalPrinter("print.jnl"));
    const std::string refused = OtherLayoutMessage(c.file, c.detail) + "answer ok\n";
    const bool table = std::string(c.file) == "!abc.dbf";
    const std::string open = OpenRegistry(dir.path(), "!abc.dbf");
    const std::string script =
        table ? open + refused + "menu 106\n" + FileAnswer(dir.path(), "!abc.dbf") + refused
              : open + "click 607\n" + refused + "expect dialog TRANSLIST\n" +
                    // A NAV entry stores nothing while the history is refused.
                    "click 606\ntype 501 \"12\"\nclick 1\n" + refused + "click 2\nclick 2\n";
    RunBooks(dir.path(), script);
    fs::remove(dir / "win.ini");
    EXPECT_FALSE(fs::exists(dir / "print.jnl"));
    EXPECT_EQ(Changed(before, Snapshot(dir.path())), std::vector<std::string>{});
  }
}

// The master file: the program says so at its start and ends.
TEST(TableLayout, AMasterFileOfAnotherLayoutStopsTheStart) {
  const LayoutCase cases[] = {
      {"NAME 40 wide", "ACCOUNTS.DBF", Reshaped(kMaster, 0, 'c', 40, 0),
       "the field NAME is 40 characters wide, not 12"},
      {"UP_OR_DOWN 20 wide", "ACCOUNTS.DBF", Reshaped(kMaster, 3, 'c', 20, 0),
       "the field UP_OR_DOWN is 20 characters wide, not 1"},
      {"no SHARES", "ACCOUNTS.DBF", Without(kMaster, 2), "the field SHARES is missing"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const FolderBytes before = BooksWithTable(dir.path(), 1, c, "!abc.dbf");
    const ReplayResult result =
        RunBooks(dir.path(), OtherLayoutMessage(c.file, c.detail) + "answer ok\n", 1);
    EXPECT_TRUE(result.LinesStartingWith("open ").empty()) << result.transcript;
    EXPECT_EQ(Changed(before, Snapshot(dir.path())), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace books_test
