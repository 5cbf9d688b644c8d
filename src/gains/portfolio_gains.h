#pragma once
// The realised gains of every fund of the books, by one basis method: each
// fund's lots matched (lot_matching.h), or why its gains cannot be worked
// out; the years in which shares were sold; and, as of today, what each fund
// still holds with its basis and value. The books are taken as of today
// (analysis/books_as_of.h): what is dated after it is in no figure.

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysed_books.h"
#include "gains/lot_matching.h"

struct FundGains {
  const PricedFund* fund = nullptr;
  MatchedLots lots;
  // Why the fund's gains show n/a (its files, or the row at fault); "" when
  // they stand.
  std::string fault;
  // The value of what it holds today; nothing when it cannot be valued or
  // its share balance is not the one its transactions leave.
  std::optional<double> heldValue;
  std::string heldFault;  // why the holding shows n/a when the gains stand

  const std::string& name() const { return fund->history->name; }
  bool available() const { return fault.empty(); }
};

struct PortfolioGains {
  BasisMethod method = BasisMethod::Average;
  int today = 0;
  std::vector<FundGains> funds;  // in the order of the master index
  std::string laterNote;         // what was left out as dated after today; "" if nothing

  // Every year in which a fund sold shares, the newest first.
  std::vector<int> SaleYears() const;
  // What stands under the figures: each fund whose gains or holding show
  // n/a and why, and what the books left out; a line each.
  std::vector<std::string> Notes(bool heldToday) const;
};

PortfolioGains WorkOutGains(const AnalysedBooks& books, BasisMethod method, int today);

// The year of a day.
int YearOfDay(int day);
