// Deleting a transaction: the confirmation, the totals, the share balance
// and the files.

#include <filesystem>

#include "registry_files.h"
#include "registry_flows.h"

namespace registry_test {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const std::string kQuestion =
    "You are about to delete the Transction of date 12/22/26.\n"
    "Do you really want to do that??";
const std::string kNotice =
    "If the transaction you deleted was the last one entered, the NAV may need updated.  Select "
    "the Edit NAV button to correct.";

// A deposit of 10 shares at 10, a reinvestment of 2 at 12 and a withdrawal
// of 3 at 13, all today: 9 shares at NAV 13.
std::string ThreeKinds() {
  return NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "100", "10") +
         AddTrans(kToday, "Reinvest", "24", "12") + AddTrans(kToday, "Withdraw", "39", "13");
}

struct Deletion {
  const char* name;
  int row;
  Figures after;
  std::vector<int32_t> recordsLeft;
};
void PrintTo(const Deletion& c, std::ostream* out) {
  *out << c.name;
}

class DeleteTransaction : public testing::TestWithParam<Deletion> {};

TEST_P(DeleteTransaction, BacksItOut) {
  TempDir dir;
  const Deletion& c = GetParam();
  const auto result = RunFlow(
      dir.path(), ThreeKinds() + "select 601 " + std::to_string(c.row) + "\nclick 202\n" +
                      ExpectMessage(kQuestion, "WARNING!!!") + "answer yes\n" +
                      ExpectMessage(kNotice, "Please Note") + "answer ok\n" +
                      "expect rows 601 2\n" + "expect selected 601 0\n" + ExpectFigures(c.after));
  EXPECT_TRUE(result.HasLine("message " + Quoted(kQuestion) +
                             " \"WARNING!!!\" MB_YESNO|MB_ICONHAND|MB_DEFBUTTON2 -> yes"))
      << result.transcript;
  EXPECT_TRUE(
      result.HasLine("message " + Quoted(kNotice) + " \"Please Note\" MB_OK|MB_ICONASTERISK -> ok"))
      << result.transcript;

  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(records[static_cast<size_t>(i)].deleted, i == c.row);
  std::vector<int32_t> indexed;
  for (const auto& entry : ReadIndex(dir / "!abc.ntx")) indexed.push_back(entry.record);
  EXPECT_EQ(indexed, c.recordsLeft);
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  // The NAV and its trend stay as the last transaction left them.
  EXPECT_EQ(master->nav, "  13.00");
  EXPECT_EQ(master->trend, "+");
  std::string shares = c.after.shares;
  EXPECT_EQ(master->shares, std::string(13 - shares.size(), ' ') + shares);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteTransaction,
    testing::Values(Deletion{"Deposit",
                             0,
                             {"24.00", "-15.00", "  13.00", "-1.000", "-13.00", "-13.33 %", "2.00"},
                             {2, 3}},
                    Deletion{"Reinvest",
                             1,
                             {"100.00", "61.00", "  13.00", "7.000", "91.00", "49.18 %", "30.00"},
                             {1, 3}},
                    Deletion{
                        "Withdraw",
                        2,
                        {"124.00", "124.00", "  13.00", "12.000", "156.00", "25.80 %", "32.00"},
                        {1, 2}}),
    [](const testing::TestParamInfo<Deletion>& param) { return param.param.name; });

// No is the question's default: Enter alone deletes nothing either.
class DeletionDeclined : public testing::TestWithParam<const char*> {};

TEST_P(DeletionDeclined, ChangesNothing) {
  TempDir dir;
  const Figures before{"124.00", "85.00", "  13.00", "9.000", "117.00", "37.64 %", "32.00"};
  const auto result =
      RunFlow(dir.path(), ThreeKinds() + ExpectFigures(before) + "select 601 1\nclick 202\n" +
                              ExpectMessage(kQuestion, "WARNING!!!") + GetParam() + "\n" +
                              "expect rows 601 3\nexpect selected 601 1\n" + ExpectFigures(before));
  EXPECT_TRUE(result.HasLine("message " + Quoted(kQuestion) +
                             " \"WARNING!!!\" MB_YESNO|MB_ICONHAND|MB_DEFBUTTON2 -> no"))
      << result.transcript;
  EXPECT_EQ(result.transcript.find("Please Note"), std::string::npos) << result.transcript;
  Library library;
  for (const auto& record : ReadTable(dir / "!abc.dbf", 5)) EXPECT_FALSE(record.deleted);
  EXPECT_EQ(ReadIndex(dir / "!abc.ntx").size(), 3u);
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "        9.000");
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletionDeclined, testing::Values("answer no", "key enter"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param) == "key enter" ? "Enter" : "No";
                         });

TEST(DeleteTransaction, CashValueShownFromTenDigits) {
  TempDir dir;
  // One share left at 1.13: as a double 1.1299999..., which shows as 1.13.
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "1.13", "1.13") +
              AddTrans(kToday, "Deposit", "2.26", "1.13") + "select 601 1\nclick 202\n" +
              "answer yes\nanswer ok\n" +
              ExpectFigures({"1.13", "1.13", "   1.13", "1.000", "1.13", "0.00 %", "0.00"}));
}

// The share balance after a deletion is shown from 14 significant digits,
// after a form's OK from 10: a balance of 12 digits tells them apart.
TEST(DeleteTransaction, ShareBalanceShownFromFourteenDigits) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          "click 203\ntype 701 \"05/01/93\"\ntype 702 \"1\"\ntype 703 \"1\"\n"
                          "set 704 \"123456789.123\"\nclick 1\n" +
                          ExpectText(614, "123456789.100") +
                          AddTrans("05/02/93", "Deposit", "1", "1") +
                          ExpectText(614, "123456790.100") +
                          "select 601 1\nclick 202\nanswer yes\nanswer ok\n" +
                          ExpectText(614, "123456789.123") + ExpectText(615, "123456789.10"));
  Library library;
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "123456789.123");
}

}  // namespace
}  // namespace registry_test
