// An import crashed at every point: killed before each of its file calls in
// turn, and with the power lost after any prefix of its calls with any
// unsynced part of them gone. The next start finds the books as before or
// as after the whole import, agreeing with themselves, and as after it once
// it was acknowledged.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "exchange_flows.h"
#include "support/books_builder.h"
#include "support/crash_harness.h"

namespace exchange_test {
namespace {

using testing_support::BuildBooks;
using testing_support::CrashCheck;

std::string Navs() {
  return NavRows(60);
}
std::string Transactions() {
  return TransactionRows(60);
}
// The fixture's three NAVs corrected, and the 60 days added.
std::string Corrections() {
  std::string csv = NavRows(60);
  for (int i = 0; i < 3; ++i) {
    const std::string date = testing_support::FixtureDate(i);  // MM/DD/YY
    csv += "19" + date.substr(6, 2) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2) + "," +
           std::to_string(20 + i) + ".25\n";
  }
  return csv;
}

struct ImportCase {
  const char* name;
  std::string (*csv)();
  std::string answers;  // to the questions before the summary
  std::string summary;  // what the summary adds
  // An export's summary beside the file: the import gives the fund its
  // full name and ticker too (and makes FUNDINFO.DBF and FUNDINFO.NTX).
  bool fromAnExport = false;
};
void PrintTo(const ImportCase& c, std::ostream* out) {
  *out << c.name;
}

class ImportCrash : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportCrash, LeavesTheWholeImportOrNoneOfIt) {
  const ImportCase& c = GetParam();
  CrashCheck check(
      [&c](const fs::path& dir) {
        BuildBooks(dir, {{"abc", 3}});
        WriteFile(dir / "in.csv", c.csv());
        if (c.fromAnExport) {
          WriteFile(dir / "funds.csv",
                    "Fund,File,NAV,Trend,Shares,Value,Name,Ticker\r\n"
                    "abc,!abc.dbf,11.00,=,3.000,33.00,ABC Growth Fund,ABCX\r\n");
        }
      },
      {"menu 120\nfile \"!abc.dbf\"\nfile \"in.csv\"\nexpect dialog IMPORT\nclick 1\n" + c.answers +
       ExpectMessage("Imported in.csv into the " +
                         std::string(c.csv == Transactions ? "registry" : "NAV history") +
                         " of !abc.dbf:\n60 added, 0 skipped that were there already." + c.summary,
                     "Import Done") +
       "answer ok\n"});
  ASSERT_EQ(check.states().size(), 2u);
  EXPECT_NE(check.states()[1], check.states()[0]);  // the run without a crash imported
  EXPECT_EQ(check.states()[1].count("FUNDINFO.DBF"), c.fromAnExport ? 1u : 0u);
  EXPECT_GT(check.KillBeforeEveryCall(), 0);
  EXPECT_GT(check.LosePowerEverywhere(), 0);
}

INSTANTIATE_TEST_SUITE_P(Imports, ImportCrash,
                         testing::Values(ImportCase{"NavHistory", Navs, "", "", false},
                                         ImportCase{"Transactions", Transactions, "", "", false},
                                         ImportCase{"NavCorrections", Corrections, "answer yes\n",
                                                    "\n3 NAVs corrected.", false},
                                         ImportCase{"NavHistoryOfAnExport", Navs, "", "", true}),
                         [](const testing::TestParamInfo<ImportCase>& param) {
                           return std::string(param.param.name);
                         });

// A statement's transactions and its position's price, into a fund that
// has rows of its own: all of them or none.
TEST(StatementImportCrash, LeavesTheWholeImportOrNoneOfIt) {
  const fs::path statement = fs::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx/fund_year.ofx";
  CrashCheck check(
      [&statement](const fs::path& dir) {
        BuildBooks(dir, {{"abc", 3}});
        fs::copy_file(statement, dir / "year.ofx");
      },
      {"menu 120\nfile \"!abc.dbf\"\nfile \"year.ofx\"\nexpect dialog OFXIMPORT\nclick 1\n"
       "expect text 833 \"Done: 3 added, 0 skipped.\"\nanswer ok\n"});
  ASSERT_EQ(check.states().size(), 2u);
  EXPECT_NE(check.states()[1], check.states()[0]);
  EXPECT_GT(check.KillBeforeEveryCall(), 0);
  EXPECT_GT(check.LosePowerEverywhere(), 0);
}

}  // namespace
}  // namespace exchange_test
