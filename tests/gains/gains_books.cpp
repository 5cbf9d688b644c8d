#include "gains_books.h"

#include "platform/win/quoted_text.h"

namespace gains_test {

void TwoFundBooks(analysis_test::AnalysisBooks& books, double abcBalance) {
  books.Fund("abc", 15, abcBalance);
  books.Trade("abc", "01/05/24", 1000, 10, 100, "Deposit");
  books.Trade("abc", "06/03/24", 1200, 12, 100, "Deposit");
  books.Trade("abc", "12/22/24", 50, 12.5, 4, "Reinvest");
  books.Trade("abc", "03/01/25", 1430, 13, 110, "Withdraw");
  books.Trade("abc", "08/15/26", 700, 14, 50, "Withdraw");
  books.Fund("bonds", 5.25, 50);
  books.Trade("bonds", "02/01/26", 500, 5, 100, "Deposit");
  books.Trade("bonds", "11/30/26", 260, 5.2, 50, "Withdraw");
}

std::string ExpectRows(const std::vector<std::string>& rows) {
  std::string script = "expect rows 1333 " + std::to_string(rows.size()) + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    script += "expect row 1333 " + std::to_string(i) + " " + platform::Quoted(rows[i]) + "\n";
  }
  return script;
}

}  // namespace gains_test
