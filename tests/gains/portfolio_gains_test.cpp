// The gains of the funds of the books: the note that names the row at
// fault in a fund whose gains show n/a, the rows that show it, and the
// types typed by hand, which sell shares by the registry's purchase rule.

#include "gains/portfolio_gains.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gains/gains_table.h"
#include "gains/gains_text.h"
#include "lot_examples.h"

namespace gains_test {
namespace {

using ::testing::ElementsAre;

FundTransaction Row(std::optional<int> day, double dollars, double shares, const char* action) {
  return {day, dollars, shares == 0 ? 0 : dollars / shares, shares, MovementOf(action)};
}

// Books of one fund !f.dbf with these transactions, its balance theirs.
void OneFund(AnalysedBooks& books, std::vector<FundTransaction> rows, bool readable = true) {
  FundHistory fund;
  fund.name = "!f.dbf";
  fund.readable = readable;
  fund.currentNav = 12;
  fund.transactions = std::move(rows);
  std::int64_t shares = 0;
  for (const FundTransaction& t : fund.transactions) shares += ShareChange(t);
  fund.currentShares = static_cast<double>(shares) / 1000;
  books.history.funds.push_back(std::move(fund));
  books.funds = PriceEveryFund(books.history);
}

struct NoteCase {
  std::vector<FundTransaction> rows;
  bool readable;
  const char* note;
};

TEST(PortfolioGains, AFundShownNotAvailableIsNamedWithItsRow) {
  const int jan = Day(2026, 1, 5), may = Day(2026, 5, 1);
  const char* const prefix = "Fund !f.dbf shows n/a: ";
  const NoteCase cases[] = {
      {{Row(std::nullopt, 100, 10, "Deposit")},
       true,
       "row 1 has no date, so its shares cannot be placed in time."},
      {{Row(jan, 100, 10, "Deposit"), Row(may, 240, 20, "Withdraw")},
       true,
       "row 2, the sale of 05/01/26, sells 20.000 shares where 10.000 are held."},
      {{Row(jan, 100, 10, "Deposit"), Row(may, 0, 5, "Withdraw")},
       true,
       "row 2, the sale of 05/01/26, has no dollars above 0."},
      {{Row(jan, 100, 10, "Deposit"), Row(may, 30, 0, "Withdraw")},
       true,
       "row 2, the sale of 05/01/26, sells no shares."},
      {{Row(jan, -100, 10, "Deposit")},
       true,
       "row 1, the purchase of 01/05/26, has dollars or shares below 0."},
      {{Row(jan, 100, 0, "Reinvest")},
       true,
       "row 1, the purchase of 01/05/26, buys no shares for its dollars."},
      {{Row(jan, 100, 10, "Deposit")},
       false,
       "The files of fund !f.dbf could not be read: its gains show n/a."},
  };
  for (const NoteCase& c : cases) {
    AnalysedBooks books;
    OneFund(books, c.rows, c.readable);
    const PortfolioGains gains = WorkOutGains(books, BasisMethod::Average, Day(2026, 12, 22));
    const std::string note = c.readable ? std::string(prefix) + c.note : c.note;
    EXPECT_THAT(gains.Notes(false), ElementsAre(note));
    // Every row of the fund and every total of the portfolio n/a.
    std::vector<std::string> rows;
    for (const SaleRow& r : SaleRows(gains, 2026)) rows.push_back(SaleRowText(r));
    EXPECT_THAT(
        rows,
        ElementsAre(
            "!f.dbf                                n/a        n/a        n/a        n/a      ",
            "Total                                            n/a        n/a        n/a short",
            "Total                                            n/a        n/a        n/a  long",
            "Total                                            n/a        n/a        n/a   all"))
        << c.note;
    EXPECT_FALSE(HeldRows(gains).back().value) << c.note;
  }
}

// Each sale is in the rows of the year it was made in, the last and the
// first day of a year (a leap year's too) included.
TEST(PortfolioGains, EachSaleIsInTheRowsOfItsOwnYear) {
  const int bought = Day(2019, 6, 1);
  const struct {
    int day;
    int year;
  } sales[] = {
      {Day(2019, 12, 31), 2019}, {Day(2020, 1, 1), 2020}, {Day(2020, 2, 29), 2020},
      {Day(2020, 12, 31), 2020}, {Day(2021, 1, 1), 2021},
  };
  std::vector<FundTransaction> rows = {Row(bought, 1000, 100, "Deposit")};
  for (const auto& sale : sales) rows.push_back(Row(sale.day, 12, 1, "Withdraw"));
  AnalysedBooks books;
  OneFund(books, rows);
  const PortfolioGains gains = WorkOutGains(books, BasisMethod::Fifo, Day(2026, 12, 22));
  for (int year = 2018; year <= 2022; ++year) {
    SCOPED_TRACE(year);
    std::vector<int> sold;
    for (const SaleRow& r : SaleRows(gains, year))
      if (r.kind == SaleRow::kPart) sold.push_back(r.sold);
    std::vector<int> wanted;
    for (const auto& sale : sales)
      if (sale.year == year) wanted.push_back(sale.day);
    EXPECT_EQ(sold, wanted);
  }
}

TEST(PortfolioGains, ATypeTypedByHandSellsShares) {
  AnalysedBooks books;
  OneFund(books,
          {Row(Day(2026, 1, 5), 100, 10, "Deposit"), Row(Day(2026, 3, 2), 66, 6, "Exchange out"),
           Row(Day(2026, 4, 1), 20, 2, "Reinvest dividend")});
  const PortfolioGains gains = WorkOutGains(books, BasisMethod::Fifo, Day(2026, 12, 22));
  ASSERT_TRUE(gains.funds.front().available()) << gains.funds.front().fault;
  EXPECT_THAT(PartTexts(gains.funds.front().lots),
              ElementsAre("2026-01-05 6.000 60.00 66.00 short"));
  EXPECT_THAT(HeldTexts(gains.funds.front().lots),
              ElementsAre("2026-01-05 4.000 40.00", "2026-04-01 2.000 20.00"));
  EXPECT_THAT(gains.SaleYears(), ElementsAre(2026));
}

}  // namespace
}  // namespace gains_test
