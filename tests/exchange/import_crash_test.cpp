// An import crashed at every point: killed before each of its file calls in
// turn, and with the power lost after any prefix of its calls with any
// unsynced part of them gone. The next start finds the books as before or
// as after the whole import, agreeing with themselves, and as after it once
// it was acknowledged.

#include <gtest/gtest.h>

#include <cstdio>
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

// The transactions and two more on days the fixture's history holds, one
// at another NAV: the history keeps its own, and gains no NAV of those days.
std::string TradesOnHeldDays() {
  return TransactionRows(60) + "1990-01-01,Buy,100,10.50\n1990-01-02,Buy,200,11.00\n";
}

struct ImportCase {
  const char* name;
  std::string (*csv)();
  std::string answers;  // to the questions before the summary
  std::string summary;  // what the summary adds
  // An export's summary beside the file: the import gives the fund its
  // full name and ticker too (and makes FUNDINFO.DBF and FUNDINFO.NTX).
  bool fromAnExport = false;
  int added = 60;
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
       ExpectMessage(
           "Imported in.csv into the " +
               std::string(c.csv == Transactions || c.csv == TradesOnHeldDays ? "registry"
                                                                              : "NAV history") +
               " of !abc.dbf:\n" + std::to_string(c.added) +
               " added, 0 skipped that were there already." + c.summary,
           "Import Done") +
       "answer ok\n"});
  ASSERT_EQ(check.states().size(), 2u);
  EXPECT_NE(check.states()[1], check.states()[0]);  // the run without a crash imported
  EXPECT_EQ(check.states()[1].count("FUNDINFO.DBF"), c.fromAnExport ? 1u : 0u);
  EXPECT_GT(check.KillBeforeEveryCall(), 0);
  EXPECT_GT(check.LosePowerEverywhere(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Imports, ImportCrash,
    testing::Values(ImportCase{"NavHistory", Navs, "", "", false},
                    ImportCase{"Transactions", Transactions, "", "", false},
                    ImportCase{"NavCorrections", Corrections, "answer yes\n", "\n3 NAVs corrected.",
                               false},
                    ImportCase{"NavHistoryOfAnExport", Navs, "", "", true},
                    ImportCase{"TradesOnDaysTheHistoryHolds", TradesOnHeldDays, "",
                               "\n1 row gives its day a NAV other than the NAV "
                               "history's; the history keeps its own:\n  "
                               "line 62, 1990-01-01: 10.50, the history 10.00",
                               false, 62}),
    [](const testing::TestParamInfo<ImportCase>& param) { return std::string(param.param.name); });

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

// The same statement pricing a day the history holds at another NAV, the
// correction allowed: the transactions, the corrected record and the master
// record, all of them or none.
TEST(StatementImportCrash, WithACorrectedPriceLeavesTheWholeImportOrNoneOfIt) {
  const fs::path statement = fs::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx/fund_year.ofx";
  CrashCheck check(
      [&statement](const fs::path& dir) {
        BuildBooks(dir, {{"abc", 3}});
        fs::copy_file(statement, dir / "year.ofx");
        WriteFile(dir / "navs.csv", "Date,NAV\n2023-12-29,26.05\n");
        const auto run = testing_support::RunReplay(
            dir,
            "menu 120\nfile \"!abc.dbf\"\nfile \"navs.csv\"\nexpect dialog IMPORT\n"
            "click 1\nanswer ok\n");
        ASSERT_EQ(run.exitStatus, 0) << run.transcript;
      },
      {"menu 120\nfile \"!abc.dbf\"\nfile \"year.ofx\"\nexpect dialog OFXIMPORT\nclick 1\n"
       "expect message \"year.ofx prices 1 day of the NAV history at another NAV:\\n  "
       "2023-12-29: 26.05 becomes 26.10\\nReplace the NAVs of the history with the statement's "
       "prices?\" \"Import: NAV Corrections\"\nanswer yes\n"
       "expect text 833 \"Done: 3 added, 0 skipped.\"\nanswer ok\n"});
  ASSERT_EQ(check.states().size(), 2u);
  EXPECT_NE(check.states()[1], check.states()[0]);
  EXPECT_GT(check.KillBeforeEveryCall(), 0);
  EXPECT_GT(check.LosePowerEverywhere(), 0);
}

// NAVs of 4,000 days from 2000 on, each day once: an import whose journal
// record is many times the piece it is written in.
std::string ManyNavs() {
  std::string csv = "Date,NAV\n";
  for (int i = 0; i < 4000; ++i) {
    char row[40];
    std::snprintf(row, sizeof row, "%04d-%02d-%02d,%d.%02d\n", 2000 + i / 336, 1 + i / 28 % 12,
                  1 + i % 28, 10 + i / 100, i % 100);
    csv += row;
  }
  return csv;
}

// A large import: its record goes into the journal in several writes before
// the one sync, and its pages reach the files in writes of their own. Killed
// between any two of them, or with the power lost after any, the books are
// as before or as after it; after it once the sync was made.
TEST(LargeImportCrash, LeavesTheWholeImportOrNoneOfIt) {
  const auto setUp = [](const fs::path& dir) {
    BuildBooks(dir, {{"abc", 3}});
    WriteFile(dir / "in.csv", ManyNavs());
  };
  const std::string script =
      "menu 120\nfile \"!abc.dbf\"\nfile \"in.csv\"\nexpect dialog IMPORT\nclick 1\n" +
      ExpectMessage(
          "Imported in.csv into the NAV history of !abc.dbf:\n4000 added, 0 skipped that were "
          "there already.",
          "Import Done") +
      "answer ok\n";

  // The record of the import really is written in pieces: several writes
  // into the journal before its sync.
  testing_support::TempDir scratch;
  setUp(scratch.path());
  ASSERT_EQ(testing_support::RunReplay(scratch.path(), "").exitStatus, 0);
  int journalWrites = 0;
  bool synced = false;
  for (const file_calls::FileCall& call : testing_support::RecordRun(scratch.path(), script)) {
    if (!call.path.ends_with("TALLIVEX.JNL") || synced) continue;
    if (call.kind == file_calls::FileCallKind::kWrite) ++journalWrites;
    if (call.kind == file_calls::FileCallKind::kSync && journalWrites > 0) synced = true;
  }
  EXPECT_TRUE(synced);
  EXPECT_GE(journalWrites, 4);

  CrashCheck check(setUp, {script});
  ASSERT_EQ(check.states().size(), 2u);
  EXPECT_NE(check.states()[1], check.states()[0]);
  EXPECT_GT(check.KillBeforeEveryCall(), journalWrites);
  EXPECT_GT(check.LosePowerEverywhere(), 0);
}

}  // namespace
}  // namespace exchange_test
