// Entering a new NAV: from the fund list and from a fund's registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/globals.h"
#include "fund_files_probe.h"
#include "fund_flows.h"
#include "support/replay_harness.h"

namespace funds_test {
namespace {

using testing_support::TempDir;

constexpr const char* kToday = "12/22/26";  // the harness's fixed today

std::string EnterNav(const std::string& typed) {
  return "click 204\nexpect dialog NEWNAV\ntype 501 " + Quoted(typed) + "\nclick 1\n";
}

struct NavStep {
  const char* typed;
  const char* proposed;  // the NAV the dialog offers first
  const char* rowNav;
  const char* trend;
  const char* rowValue;  // NAV x 100.5 shares
  double stored;
};

// Stored NAV before each step: 0, then the previous step's.
const NavStep kSteps[] = {
    {"12.34", "0.00", "12.34", "+", "1240.17", 12.34},
    {"12.34", "12.34", "12.34", "=", "1240.17", 12.34},
    {"11.5", "12.34", "11.50", "-", "1155.75", 11.5},
    {"12.5", "11.50", "12.50", "+", "1256.25", 12.5},
    // The row shows the value typed, the file keeps it rounded.
    {"12.347", "12.50", "12.34", "-", "1240.87", 12.35},
};

TEST(NewNavFlow, EachEntrySetsTheTrendReplacesTheRowAndAppendsHistory) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"abc", "xyz"}));
  SetMasterShares(dir.path(), 2, 100.5);

  std::string script = "menu 103\nselect 201 1\n";
  for (const NavStep& step : kSteps) {
    script += std::string("click 204\nexpect dialog NEWNAV\nexpect text 501 ") +
              Quoted(step.proposed) + "\ntype 501 " + Quoted(step.typed) + "\nclick 1\n" +
              "expect dialog FUNDLIST\nexpect rows 201 2\nexpect selected 201 1\n" +
              ExpectRow(0, NewFundRow("!abc.dbf")) +
              ExpectRow(1, FundRow("!xyz.dbf", step.rowNav, step.trend, "100.500", step.rowValue));
  }
  script += "click 2\nmenu 103\n" +
            ExpectRow(1, FundRow("!xyz.dbf", "12.35", "-", "100.500", "1241.17")) + "click 2\n";
  RunFlow(dir.path(), script);

  EXPECT_EQ(CurrentFundFile, "!xyz.dbf");
  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(master[1].navText, "  12.35");
  EXPECT_EQ(master[1].trend, "-");
  EXPECT_EQ(master[1].shares, 100.5);
  EXPECT_EQ(master[0].navText, "   0.00");

  // One record per OK, all of today, in the order entered.
  const std::vector<NavEntry> history = ReadNavHistory(dir.path(), "!xyz");
  ASSERT_EQ(history.size(), std::size(kSteps));
  for (size_t i = 0; i < history.size(); ++i) {
    EXPECT_EQ(history[i].date, kToday) << i;
    EXPECT_DOUBLE_EQ(history[i].nav, kSteps[i].stored) << i;
  }
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!abc").empty());
}

TEST(NewNavFlow, TheFundStaysSelectedWhenItsNewRowSortsElsewhere) {
  TempDir dir;
  // Names that differ only in case sort by the rest of the row: the new NAV
  // moves !ABC.dbf's row below !abc.dbf's.
  RunFlow(dir.path(), NewFundsFromMenu({"ABC", "abc"}) + "menu 103\n" +
                          ExpectRow(0, NewFundRow("!ABC.dbf")) + "select 201 0\n" + EnterNav("9") +
                          ExpectRow(0, NewFundRow("!abc.dbf")) +
                          ExpectRow(1, FundRow("!ABC.dbf", "9.00", "+", "0.000", "0.00")) +
                          "expect selected 201 1\n"
                          // The next entry, without a new selection, is for the same fund.
                          "click 204\nexpect text 501 \"9.00\"\ntype 501 \"8\"\nclick 1\n" +
                          ExpectRow(0, NewFundRow("!abc.dbf")) +
                          ExpectRow(1, FundRow("!ABC.dbf", "8.00", "-", "0.000", "0.00")) +
                          "expect selected 201 1\nclick 2\n");

  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(master[0].navText, "   8.00");
  EXPECT_EQ(master[1].navText, "   0.00");
  EXPECT_EQ(ReadNavHistory(dir.path(), "!ABC").size(), 2u);
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!abc").empty());
}

TEST(NewNavFlow, CancelStoresNothing) {
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc") +
                          "menu 103\nclick 204\ntype 501 \"7\"\nclick 2\nexpect dialog FUNDLIST\n" +
                          ExpectRow(0, NewFundRow("!abc.dbf")) + "click 2\n");
  EXPECT_EQ(CurrentFundFile, "!abc.dbf");
  EXPECT_EQ(ReadMasterRecords(dir.path())[0].navText, "   0.00");
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!abc").empty());
}

TEST(NewNavFlow, ANavThatIsNoNumberTooLargeOrNotAboveZeroIsRefusedAndTheDialogStaysOpen) {
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc"));

  const std::string notANumber = ExpectMessage(
      "The NAV must be a number.\nPlease enter the NAV again.", "ERROR:  INVALID NAV");
  const std::string tooLarge = ExpectMessage(
      "The NAV cannot be more than 9999.99.\nPlease enter the NAV again.", "ERROR:  INVALID NAV");
  // A NAV must be above 0 once rounded to the cents its field keeps.
  const std::string notAboveZero = ExpectMessage(
      "The NAV must be above 0 (0.01 or more once rounded to cents).\nPlease enter the NAV "
      "again.",
      "ERROR:  INVALID NAV");
  struct Refusal {
    const char* typed;
    const std::string& message;
  };
  const Refusal refusals[] = {
      {"abc", notANumber},      {"12.5x", notANumber},  {"1 2", notANumber},
      {"10000", tooLarge},      {"9999.996", tooLarge}, {"123456789012", tooLarge},
      {"-1000", notAboveZero},  {"-5", notAboveZero},   {"0.001", notAboveZero},
      {"1e-320", notAboveZero}, {"", notAboveZero},
  };
  std::string script = "menu 103\nclick 204\n";
  for (const Refusal& refusal : refusals) {
    script += std::string("type 501 ") + Quoted(refusal.typed) + "\nclick 1\n" + refusal.message +
              "answer ok\nexpect dialog NEWNAV\nexpect text 501 " + Quoted(refusal.typed) + "\n";
  }
  script += "click 2\n" + ExpectRow(0, NewFundRow("!abc.dbf")) + "click 2\n";
  const auto result = RunFlow(dir.path(), script);
  EXPECT_TRUE(result.HasLine("beep"));
  EXPECT_TRUE(result.HasLine(
      "message \"The NAV must be a number.\\nPlease enter the NAV again.\" \"ERROR:  INVALID "
      "NAV\" MB_OK|MB_ICONEXCLAMATION -> ok"))
      << result.transcript;

  EXPECT_EQ(ReadMasterRecords(dir.path())[0].navText, "   0.00");
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!abc").empty());
}

TEST(NewNavFlow, TextsAreReadWhole) {
  TempDir dir;
  RunFlow(
      dir.path(),
      NewFundFromMenu("abc") + "menu 103\n" +
          // Longer than the nine characters the edit shows.
          EnterNav("000000012.5") +
          ExpectRow(0, FundRow("!abc.dbf", "12.50", "+", "0.000", "0.00")) + EnterNav(" 9999.99 ") +
          ExpectRow(0, FundRow("!abc.dbf", "9999.99", "+", "0.000", "0.00")) + EnterNav("0.005") +
          ExpectRow(0, FundRow("!abc.dbf", "0.00", "-", "0.000", "0.00")) + "click 2\n");

  const std::vector<NavEntry> history = ReadNavHistory(dir.path(), "!abc");
  ASSERT_EQ(history.size(), 3u);
  EXPECT_DOUBLE_EQ(history[0].nav, 12.5);
  EXPECT_DOUBLE_EQ(history[1].nav, 9999.99);
  // The least NAV there is: it keeps a cent.
  EXPECT_DOUBLE_EQ(history[2].nav, 0.01);
  EXPECT_EQ(ReadMasterRecords(dir.path())[0].trend, "-");
}

TEST(NewNavFlow, FromTheRegistryTheNavAndCashValueFieldsAreRefreshed) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"abc", "xyz"}));
  SetMasterShares(dir.path(), 2, 100.5);

  RunFlow(dir.path(),
          "menu 101\nfile \"!xyz.dbf\"\nexpect dialog TRANSLIST\nclick 606\nexpect dialog NEWNAV\n"
          "expect text 501 \"0.00\"\ntype 501 \"12.5\"\nclick 1\nexpect dialog TRANSLIST\n"
          "expect text 613 \"  12.50\"\nexpect text 615 \"1256.25\"\n"
          "expect text 609 \"0.00 %\"\nexpect text 610 \"1256.25\"\n"
          "click 606\nexpect text 501 \"12.50\"\ntype 501 \"11.5\"\nclick 1\n"
          "expect text 613 \"  11.50\"\nexpect text 615 \"1155.75\"\nclick 2\n");

  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  EXPECT_EQ(master[1].navText, "  11.50");
  EXPECT_EQ(master[1].trend, "-");
  EXPECT_EQ(master[0].navText, "   0.00");
  const std::vector<NavEntry> history = ReadNavHistory(dir.path(), "!xyz");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].date, kToday);
  EXPECT_DOUBLE_EQ(history[0].nav, 12.5);
  EXPECT_DOUBLE_EQ(history[1].nav, 11.5);
}

TEST(NewNavFlow, FromTheRegistryAFileNamedInAnotherCaseFindsItsFundsOwnRecord) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"ABB", "ABC", "ABD"}));
  // The fund's files under its name in lower case. In the master index
  // !abc.dbf falls after !ABD.dbf: the entry nearest to it is another fund's.
  std::filesystem::copy_file(dir / "!ABC.dbf", dir / "!abc.dbf");
  std::filesystem::copy_file(dir / "!ABC.ntx", dir / "!abc.ntx");

  RunFlow(dir.path(),
          "menu 101\nfile \"!abc.dbf\"\nexpect dialog TRANSLIST\nclick 606\n"
          "expect dialog NEWNAV\ntype 501 \"7\"\nclick 1\nexpect dialog TRANSLIST\n"
          "expect text 613 \"   7.00\"\nclick 2\n");

  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 3u);
  EXPECT_EQ(master[0].navText, "   0.00");
  EXPECT_EQ(master[1].navText, "   7.00");
  EXPECT_EQ(master[1].trend, "+");
  EXPECT_EQ(master[2].navText, "   0.00");
  // The history goes with the master record's own name.
  const std::vector<NavEntry> history = ReadNavHistory(dir.path(), "!ABC");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_DOUBLE_EQ(history[0].nav, 7.0);
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!ABB").empty());
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!ABD").empty());
}

TEST(NewNavFlow, AFundWithoutAMasterRecordChangesNoRecord) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"abc", "abd"}) + "menu 103\nselect 201 1\n" +
                          EnterNav("3") + "click 2\n");
  // Record 1 renamed by hand: no master record carries the row's name, and
  // the index entry nearest to it is another fund's.
  SetMasterName(dir.path(), 1, "!abe.dbf");
  const std::string abdBefore = ReadFile(dir / "!abd.nav");

  RunFlow(dir.path(),
          "menu 103\nselect 201 1\n" + ExpectRow(1, NewFundRow("!abe.dbf")) + "click 204\n" +
              ExpectMessage("The fund !abe.dbf has no master record.\nIts NAV cannot be changed.",
                            "WARNING!!!") +
              "answer ok\nexpect dialog FUNDLIST\n" + ExpectRow(1, NewFundRow("!abe.dbf")) +
              ExpectRow(0, FundRow("!abd.dbf", "3.00", "+", "0.000", "0.00")) + "click 2\n");

  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(master[0].navText, "   0.00");
  EXPECT_EQ(master[0].trend, "=");
  EXPECT_EQ(master[1].navText, "   3.00");
  EXPECT_EQ(master[1].trend, "+");
  EXPECT_EQ(ReadFile(dir / "!abd.nav"), abdBefore);
  EXPECT_EQ(ReadNavHistory(dir.path(), "!abd").size(), 1u);
}

}  // namespace
}  // namespace funds_test
