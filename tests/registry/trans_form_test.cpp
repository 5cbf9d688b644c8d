// The transaction form: shares while typing, the NAV warning, add and edit
// with what they store, and the entries it refuses.

#include <filesystem>

#include "registry_files.h"
#include "registry_flows.h"

namespace registry_test {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const std::string kNavWarning =
    ExpectMessage("You have failed to enter a valid NAV value!", "WARNING!") + "answer ok\n";

TEST(TransForm, SharesFollowDollarsAndNavWhileTyping) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          "click 203\nexpect dialog TRANSFORM\n" + ExpectText(701, kToday) +
                          ExpectText(705, "Deposit") + "type 702 \"100\"\n" + ExpectText(704, "") +
                          "type 703 \"8\"\n" + ExpectText(704, "12.500") + "type 702 \"250\"\n" +
                          ExpectText(704, "31.250") + "type 703 \"3\"\n" +
                          // a clear of the NAV warns and leaves the shares
                          ExpectMessage("You have failed to enter a valid NAV value!", "WARNING!") +
                          ExpectText(704, "31.250") + "answer ok\n" + ExpectText(703, "3") +
                          ExpectText(704, "83.333") + "click 2\nexpect dialog TRANSLIST\n");
}

TEST(TransForm, NavReadingZeroWarnsAtEachChange) {
  TempDir dir;
  // "0" and "0." of 0.5 warn; clearing it and the leading point of .25 warn.
  const auto result =
      RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") + "click 203\n" +
                              "type 702 \"10\"\n" + "type 703 \"0.5\"\n" + kNavWarning +
                              kNavWarning + ExpectText(704, "20.000") + "type 703 \".25\"\n" +
                              kNavWarning + kNavWarning + ExpectText(704, "40.000") + "click 2\n");
  size_t warnings = 0;
  for (size_t at = result.transcript.find("You have failed to enter a valid NAV value!");
       at != std::string::npos;
       at = result.transcript.find("You have failed to enter a valid NAV value!", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 4u) << result.transcript;
}

TEST(TransForm, AddOnEmptyRegistryStoresEverything) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "100", "8") +
              "expect rows 601 1\n" +
              ExpectRow(601, 0, TransRow(kToday, "D", "8.00", "12.500", "100.00")) +
              ExpectFigures({"100.00", "100.00", "   8.00", "12.500", "100.00", "0.00 %", "0.00"}));
  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"20261222", "    100.00", "   8.00",
                                                         "       12.500", "Deposit     "}));
  EXPECT_EQ(ReadIndex(dir / "!abc.ntx"), (std::vector<IndexEntry>{{"20261222", 1}}));
  const auto history = ReadTable(dir / "!abc.nav", 2);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].fields, (std::vector<std::string>{"20261222", "   8.00"}));
  EXPECT_EQ(ReadIndex(dir / "!abc.nax"), (std::vector<IndexEntry>{{"20261222", 1}}));
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->nav, "   8.00");
  EXPECT_EQ(master->shares, "       12.500");
  EXPECT_EQ(master->trend, "+");
}

// A new fund's master NAV of 0.00 means that no NAV was ever known: the
// first transaction, of whatever day, gives the fund its NAV and the trend
// "+", as an entered NAV would. Once a NAV is known, a transaction of
// another day leaves it alone.
TEST(TransForm, TheFirstNavIsTheFundsOtherDaysLeaveAKnownNavAlone) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans("12/21/26", "Deposit", "100", "8") +
              ExpectFigures({"100.00", "100.00", "   8.00", "12.500", "100.00", "0.00 %", "0.00"}) +
              AddTrans("12/20/26", "Deposit", "90", "9") + ExpectText(613, "   8.00") +
              ExpectText(615, "180.00"));
  Library library;
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->nav, "   8.00");
  EXPECT_EQ(master->trend, "+");
  EXPECT_EQ(master->shares, "       22.500");
}

TEST(TransForm, NavTypedWithSixDigitsIsReadWhole) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") +
              AddTrans(kToday, "Deposit", "12345.60", "1234.56") +
              ExpectRow(601, 0, TransRow(kToday, "D", "1234.56", "10.000", "12345.60")) +
              ExpectText(613, "1234.56"));
  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields[1], "  12345.60");
  EXPECT_EQ(records[0].fields[2], "1234.56");
}

// The shares the form computes for a large purchase are longer than eight
// characters; all of them are stored.
TEST(TransForm, LongShareTextIsStoredWhole) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") +
              AddTrans("05/01/93", "Deposit", "1234567.89", "100") +
              ExpectRow(601, 0, TransRow("05/01/93", "D", "100.00", "12345.678", "1234567.89")) +
              ExpectText(614, "12345.678"));
  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields[3], "    12345.678");
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "    12345.678");
}

// The type is read with room for eleven characters: a longer one loses the
// rest, though the action field would hold twelve.
TEST(TransForm, TypeIsReadUpToElevenCharacters) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") +
              AddTrans("05/01/93", "Reinvest abc", "100", "10") +
              ExpectRow(601, 0, TransRow("05/01/93", "R", "10.00", "10.000", "100.00")) +
              ExpectText(611, "100.00") + "click 608\n" + ExpectText(705, "Reinvest") +
              "set 705 \"Withdraw 12345\"\nclick 1\n" + ExpectText(611, "0.00") +
              ExpectText(612, "-100.00"));
  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields[4], "Withdraw 12 ");
}

// The trend compares the NAV of a transaction dated today with the master
// NAV before it.
TEST(TransForm, TodaysNavSetsTheTrend) {
  struct Step {
    const char* nav;
    const char* storedNav;
    const char* trend;
  };
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  for (const Step& step : {Step{"10", "  10.00", "+"}, Step{"10", "  10.00", "="},
                           Step{"9.99", "   9.99", "-"}, Step{"9.99", "   9.99", "="}}) {
    SCOPED_TRACE(std::string(step.nav) + " " + step.trend);
    RunFlow(dir.path(), OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "10", step.nav) +
                            ExpectText(613, step.storedNav));
    Library library;
    const auto master = FindMaster(dir.path(), "!abc.dbf");
    ASSERT_TRUE(master);
    EXPECT_EQ(master->nav, step.storedNav);
    EXPECT_EQ(master->trend, step.trend);
  }
}

TEST(TransForm, EditThenCancelLeavesTotalsAndFilesAlone) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans("12/01/26", "Deposit", "100", "10") +
              "select 601 0\nclick 608\n" +
              "expect dialog TRANSFORM\nexpect title \"Transaction Form (Edit Mode)\"\n" +
              ExpectText(701, "12/01/26") + ExpectText(705, "Deposit") + ExpectText(702, "100.00") +
              ExpectText(703, "10.00") + ExpectText(704, "10.000") +
              "set 702 \"500\"\nset 705 \"Withdraw\"\n" + "key escape\nexpect dialog TRANSLIST\n" +
              ExpectText(611, "100.00") + ExpectText(612, "100.00") +
              // the totals behind the fields were put back too
              AddTrans("12/02/26", "Deposit", "50", "10") +
              ExpectFigures({"150.00", "150.00", "  10.00", "15.000", "150.00", "0.00 %", "0.00"}));
  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields[1], "    100.00");
  EXPECT_EQ(records[0].fields[4], "Deposit     ");
  EXPECT_EQ(ReadTable(dir / "!abc.nav", 2).size(), 2u);
}

TEST(TransForm, EditWithoutChangesAppendsHistoryAndSetsTodaysNav) {
  TempDir dir;
  RunFlow(
      dir.path(),
      NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "100", "10") +
          AddTrans(kToday, "Deposit", "110", "11") + ExpectText(613, "  11.00") +
          "select 601 0\ndblclick 601\nexpect dialog TRANSFORM\nclick 1\n"
          "expect dialog TRANSLIST\n" +
          ExpectFigures({"210.00", "210.00", "  10.00", "20.000", "200.00", "-4.76 %", "-10.00"}));
  Library library;
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->nav, "  10.00");
  EXPECT_EQ(master->trend, "-");
  EXPECT_EQ(master->shares, "       20.000");
  const auto history = ReadTable(dir / "!abc.nav", 2);
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[2].fields, (std::vector<std::string>{"20261222", "  10.00"}));
  EXPECT_EQ(ReadIndex(dir / "!abc.nax").size(), 3u);
}

TEST(TransForm, EditedDateMovesTheEntryInTheIndex) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans("05/01/93", "Deposit", "100", "10") +
              AddTrans("06/01/93", "Reinvest", "20", "10") +
              "select 601 0\nclick 608\nset 701 \"07/01/93\"\nclick 1\n" +
              ExpectRow(601, 0, TransRow("06/01/93", "R", "10.00", "2.000", "20.00")) +
              ExpectRow(601, 1, TransRow("07/01/93", "D", "10.00", "10.000", "100.00")) +
              ExpectFigures({"120.00", "120.00", "  10.00", "12.000", "120.00", "0.00 %", "0.00"}));
  Library library;
  EXPECT_EQ(ReadIndex(dir / "!abc.ntx"),
            (std::vector<IndexEntry>{{"19930601", 2}, {"19930701", 1}}));
  EXPECT_EQ(ReadTable(dir / "!abc.dbf", 5)[0].fields[0], "19930701");
}

TEST(TransForm, EditChangingTypeAndDollarsRebooksTheTotals) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans("05/01/93", "Deposit", "100", "10") +
              AddTrans("05/02/93", "Deposit", "40", "10") +
              "select 601 1\nclick 608\nset 705 \"Withdraw\"\nset 702 \"30\"\nclick 1\n" +
              ExpectRow(601, 1, TransRow("05/02/93", "W", "10.00", "3.000", "30.00")) +
              ExpectFigures({"100.00", "70.00", "  10.00", "7.000", "70.00", "0.00 %", "0.00"}));
  Library library;
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "        7.000");
}

TEST(TransForm, EditAndDeleteInAnEmptyRegistryDoNothing) {
  TempDir dir;
  const auto result = RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                                              "click 608\nexpect dialog TRANSLIST\n"
                                              "dblclick 601\nexpect dialog TRANSLIST\n"
                                              "click 202\nexpect dialog TRANSLIST\n" +
                                              ExpectText(614, "        0.000"));
  EXPECT_EQ(result.transcript.find("TRANSFORM"), std::string::npos) << result.transcript;
  EXPECT_EQ(result.transcript.find("message "), std::string::npos) << result.transcript;
  Library library;
  EXPECT_TRUE(ReadTable(dir / "!abc.dbf", 5).empty());
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "        0.000");
}

// A type typed by hand counts by its first word, when added and when deleted.
TEST(TransForm, HandTypedTypeCountsByItsFirstWord) {
  TempDir dir;
  const std::string confirm = "click 202\nanswer yes\nanswer ok\n";
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "100", "10") +
              AddTrans(kToday, "Deposit now", "50", "10") + AddTrans(kToday, "Bonus", "20", "10") +
              // 10 + 5 - 2 shares; the bonus counted as a withdrawal
              ExpectFigures({"150.00", "130.00", "  10.00", "13.000", "130.00", "0.00 %", "0.00"}) +
              "click 2\n" + OpenRegistry("!abc.dbf") +
              ExpectFigures(
                  {"150.00", "130.00", "  10.00", "       13.000", "130.00", "0.00 %", "0.00"}) +
              // deleting the bonus gives its shares back
              "select 601 2\n" + confirm + ExpectText(614, "15.000") + ExpectText(611, "150.00") +
              ExpectText(612, "150.00") + "select 601 1\n" + confirm + ExpectText(614, "10.000") +
              ExpectText(611, "100.00") + ExpectText(612, "100.00"));
  Library library;
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "       10.000");
}

// Entries the records cannot hold are refused on OK, the form staying open.
struct Refused {
  const char* name;
  const char* field;  // the control whose text is replaced
  const char* text;
  const char* message;
};
void PrintTo(const Refused& c, std::ostream* out) {
  *out << c.name;
}

class RefusedEntry : public testing::TestWithParam<Refused> {};

TEST_P(RefusedEntry, NothingIsStored) {
  TempDir dir;
  const Refused& c = GetParam();
  const std::string entry = "click 203\ntype 702 \"100\"\ntype 703 \"10\"\nset " +
                            std::string(c.field) + " " + Quoted(c.text) + "\n";
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans("05/01/93", "Deposit", "100", "10") +
              "select 601 0\n" + entry + "click 1\n" + ExpectMessage(c.message, "WARNING!") +
              "answer ok\nexpect dialog TRANSFORM\nclick 2\nexpect dialog TRANSLIST\n" +
              "expect rows 601 1\n" +
              ExpectFigures({"100.00", "100.00", "  10.00", "10.000", "100.00", "0.00 %", "0.00"}) +
              // and editing the stored one is refused alike
              "click 608\nset " + c.field + " " + Quoted(c.text) + "\nclick 1\n" +
              ExpectMessage(c.message, "WARNING!") +
              "answer ok\nexpect dialog TRANSFORM\nkey escape\n" +
              AddTrans("05/02/93", "Deposit", "10", "10") + ExpectText(611, "110.00") +
              ExpectText(614, "11.000"));
  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"19930501", "    100.00", "  10.00",
                                                         "       10.000", "Deposit     "}));
  EXPECT_EQ(ReadTable(dir / "!abc.nav", 2).size(), 2u);
  EXPECT_EQ(ReadIndex(dir / "!abc.ntx").size(), 2u);
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "       11.000");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEntry,
    testing::Values(
        Refused{"InvalidDate", "701", "02/30/96",
                "The date 02/30/96 is not a valid date (MM/DD/YY)."},
        Refused{"DollarsNotANumber", "702", "12abc", "The Dollars entry 12abc is not a number."},
        Refused{"DollarsTooLarge", "702", "10000000",
                "The Dollars value 10000000 is too large for the fund's records (at most "
                "9999999.99)."},
        Refused{"DollarsHuge", "702", "1e308",
                "The Dollars value 1e308 is too large for the fund's records (at most "
                "9999999.99)."},
        // A message quotes at most 20 characters of what was typed.
        Refused{"DollarsLongTextQuotedInPart", "702", "1234567890123456789012345",
                "The Dollars value 12345678901234567890... is too large for the fund's records "
                "(at most 9999999.99)."},
        Refused{"DollarsTooWideNegative", "702", "-1000000",
                "The Dollars value -1000000 is too small for the fund's records (at least "
                "-999999.99)."},
        Refused{"NavNotANumber", "703", "1.2.3", "The NAV entry 1.2.3 is not a number."},
        Refused{"NavTooLarge", "703", "12345",
                "The NAV value 12345 is too large for the fund's records (at most 9999.99)."},
        // A NAV must be above 0 once rounded to the cents its field keeps.
        Refused{"NavRoundingToZero", "703", "0.001",
                "The NAV entry 0.001 must be above 0 (0.01 or more once rounded to cents)."},
        Refused{"NavNegative", "703", "-5",
                "The NAV entry -5 must be above 0 (0.01 or more once rounded to cents)."},
        Refused{"NavTiny", "703", "1e-320",
                "The NAV entry 1e-320 must be above 0 (0.01 or more once rounded to cents)."},
        Refused{"SharesTooLarge", "704", "1000000000",
                "The Shares value 1000000000 is too large for the fund's records (at most "
                "999999999.999)."}),
    [](const testing::TestParamInfo<Refused>& param) { return param.param.name; });

TEST(TransForm, ShareBalanceTheMasterCannotHoldIsRefused) {
  TempDir dir;
  const std::string message =
      "The fund's share balance would become 1000000000.000, which the fund's records cannot "
      "hold (-99999999.999 to 999999999.999).";
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          "click 203\ntype 701 \"05/01/93\"\ntype 702 \"9999999.99\"\n"
                          "type 703 \"1\"\nset 704 \"999999999\"\nclick 1\n" +
                          ExpectText(614, "999999999.000") +
                          "click 203\ntype 702 \"1\"\ntype 703 \"1\"\nclick 1\n" +
                          ExpectMessage(message, "WARNING!") +
                          "answer ok\nexpect dialog TRANSFORM\nclick 2\n" +
                          ExpectText(614, "999999999.000"));
  Library library;
  EXPECT_EQ(ReadTable(dir / "!abc.dbf", 5).size(), 1u);
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "999999999.000");
}

TEST(TransForm, MissingNavHistoryStoresNothing) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  fs::remove(dir / "!abc.nax");
  RunFlow(dir.path(), OpenRegistry("!abc.dbf") + "click 203\ntype 702 \"100\"\ntype 703 \"10\"\n" +
                          "click 1\n" +
                          ExpectMessage("Unable to open the NAV history of fund !abc.dbf.  The "
                                        "transaction was not stored.",
                                        "WARNING!") +
                          "answer ok\nexpect dialog TRANSFORM\nclick 2\nexpect rows 601 0\n" +
                          ExpectText(611, "0.00"));
  Library library;
  EXPECT_TRUE(ReadTable(dir / "!abc.dbf", 5).empty());
  EXPECT_TRUE(ReadIndex(dir / "!abc.ntx").empty());
  EXPECT_TRUE(ReadTable(dir / "!abc.nav", 2).empty());
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "        0.000");
  EXPECT_EQ(master->nav, "   0.00");
}

}  // namespace
}  // namespace registry_test
