// The NAV trace: the fund's NAV history in date order.

#include "registry_files.h"
#include "registry_flows.h"

namespace registry_test {
namespace {

using testing_support::TempDir;

TEST(NavTrace, ListsTheHistoryByDateKeepingEqualDates) {
  TempDir dir;
  const auto result = RunFlow(
      dir.path(), NewFund("abc") + NewFund("xyz") + OpenRegistry("!abc.dbf") +
                      AddTrans("05/01/93", "Deposit", "100", "10") +
                      AddTrans("04/30/93", "Deposit", "50", "12.5") +
                      AddTrans("05/01/93", "Withdraw", "22", "11") + "click 607\n" +
                      "expect dialog GRAPHDLG\nexpect title " +
                      Quoted("NAV Trace for file " + PathIn(dir.path(), "!abc.dbf")) + "\n" +
                      "expect rows 576 3\n" + ExpectRow(576, 0, TraceRow("04/30/93", "  12.50")) +
                      ExpectRow(576, 1, TraceRow("05/01/93", "  10.00")) +
                      ExpectRow(576, 2, TraceRow("05/01/93", "  11.00")) +
                      "dump\nclick 1\nexpect dialog TRANSLIST\nclick 2\n" +
                      // another fund's empty history right after
                      OpenRegistry("!xyz.dbf") + "click 607\nexpect dialog GRAPHDLG\n" +
                      "expect rows 576 0\ndump\nkey escape\nexpect dialog TRANSLIST\n" +
                      // the trace keeps nothing open: the history takes a new entry
                      AddTrans("05/02/93", "Deposit", "1", "1") + "click 607\nexpect rows 576 1\n" +
                      ExpectRow(576, 0, TraceRow("05/02/93", "   1.00")) + "click 2\n");
  EXPECT_TRUE(result.HasLine("close GRAPHDLG IDOK")) << result.transcript;
  EXPECT_TRUE(result.HasLine("close GRAPHDLG IDCANCEL")) << result.transcript;
  // The rows are in the fixed-pitch font; the empty list keeps its own.
  const auto lists = result.LinesStartingWith("  control 576 LISTBOX");
  ASSERT_EQ(lists.size(), 2u) << result.transcript;
  EXPECT_NE(lists[0].find(" fixed"), std::string::npos) << lists[0];
  EXPECT_EQ(lists[1].find(" fixed"), std::string::npos) << lists[1];
  Library library;
  EXPECT_EQ(ReadTable(dir / "!xyz.nav", 2).size(), 1u);
}

}  // namespace
}  // namespace registry_test
