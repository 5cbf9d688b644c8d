// The registry report's own sums are exact decimals: shares that cancel
// print as none and value nothing, many small amounts add up to the cent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_books.h"

namespace reports_test {
namespace {

using ::testing::IsSupersetOf;

const char* const kPrintAbc = "menu 106\nfile \"!abc.dbf\"\nanswer yes\n";

// The last two lines of the totals, for the row count given.
std::vector<std::string> SharesAndPurchases(int rows, const std::string& nav,
                                            const std::string& shares, const std::string& purchases,
                                            const std::string& value) {
  const int y = 180 + 40 * rows + 40;  // past the closing underline
  return {
      TextOutLine(1, y + 40, "Current NAV($):  " + nav),
      TextOutLine(1200, y + 40, "Current Shares:  " + shares),
      TextOutLine(1, y + 80, "Total Purchases($):  " + purchases),
      TextOutLine(1200, y + 80, "Current Value($):  " + value),
  };
}

TEST(MoneyRegistryTotalsTest, SharesThatCancelPrintAsNone) {
  ReportBooks books;
  books.AddFund("abc", 12.34, 0, "=");
  books.AddTransaction("abc", "01/05/99", 100.10, 1.00, 100.1, "Deposit");
  books.AddTransaction("abc", "01/06/99", 200.20, 1.00, 200.2, "Reinvest");
  books.AddTransaction("abc", "01/07/00", 300.30, 1.00, 300.3, "Withdraw");
  const auto result = books.Run(kPrintAbc);
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_THAT(books.JournalLines(),
              IsSupersetOf(SharesAndPurchases(3, "12.34", "0.000", "300.30", "0.00")));
}

TEST(MoneyRegistryTotalsTest, ManySmallReinvestmentsAddUpToTheirDecimalSum) {
  ReportBooks books;
  books.AddFund("abc", 1.00, 0, "=");
  // 60 reinvestments of 0.07 dollars and 0.007 shares: 4.20 and 0.420.
  for (int i = 0; i < 60; ++i) books.AddTransaction("abc", "03/14/93", 0.07, 10, 0.007, "Reinvest");
  books.AddTransaction("abc", "03/15/93", 4.20, 10, 0.42, "Withdraw");
  const auto result = books.Run(kPrintAbc);
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  // 61 rows take the page to y = 2620; the totals follow on it.
  EXPECT_THAT(books.JournalLines(),
              IsSupersetOf(SharesAndPurchases(61, "1.00", "0.000", "4.20", "0.00")));
}

TEST(MoneyRegistryTotalsTest, TheLargestHoldingIsValuedInWholeDollars) {
  ReportBooks books;
  books.AddFund("abc", 9999.99, 999999999.999, "+");
  books.AddTransaction("abc", "12/31/99", 9999999.99, 9999.99, 999999999.999, "Deposit");
  ASSERT_EQ(books.Run(kPrintAbc).exitStatus, 0);
  // 9999.99 x 999999999.999 to 10 digits: 9999990000000.
  EXPECT_THAT(books.JournalLines(),
              IsSupersetOf(SharesAndPurchases(1, "9999.99", "1000000000.000", "9999999.99",
                                              "9999990000000.00")));
  ASSERT_EQ(books.Run("menu 105\nanswer yes\n").exitStatus, 0);
  const std::string row = "   !abc.dbf    " + std::string(10, ' ') + "9999.99 +" +
                          std::string(10, ' ') + "999999999.999" + std::string(4, ' ') +
                          "9999990000000.00";
  EXPECT_THAT(books.JournalLines(), IsSupersetOf({TextOutLine(1, 180, row)}));
}

}  // namespace
}  // namespace reports_test
