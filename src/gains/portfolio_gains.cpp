#include "gains/portfolio_gains.h"

#include <algorithm>
#include <functional>

#include "analysis/day_numbers.h"
#include "analysis/exact_sums.h"
#include "gains/gains_numbers.h"

namespace {

LotEntry EntryOf(const FundTransaction& t) {
  return {t.day, Cents(t.dollars), Thousandths(t.shares), t.movement != Movement::Withdrawal};
}

bool IsSale(const FundTransaction& t) {
  return t.movement == Movement::Withdrawal &&
         (Cents(t.dollars) != 0 || Thousandths(t.shares) != 0);
}

// "row 7, the sale of 05/01/26": the row as the fund's registry lists it.
std::string RowNamed(const FundTransaction& t, std::size_t entry) {
  std::string row = "row " + std::to_string(entry + 1);
  if (!t.day) return row;
  return row + ", the " + (t.movement == Movement::Withdrawal ? "sale" : "purchase") + " of " +
         ShortDateText(*t.day) + ",";
}

std::string FaultText(const FundHistory& fund, const LotFault& fault) {
  const FundTransaction& t = fund.transactions[fault.entry];
  const std::string row = RowNamed(t, fault.entry);
  std::string what;
  switch (fault.kind) {
    case LotFault::kUndated:
      what = row + " has no date, so its shares cannot be placed in time.";
      break;
    case LotFault::kSellsMoreThanHeld:
      what = row + " sells " + ThousandthsText(Thousandths(t.shares)) + " shares where " +
             ThousandthsText(fault.held) + " are held.";
      break;
    case LotFault::kSaleWithoutDollars:
      what = row + " has no dollars above 0.";
      break;
    case LotFault::kSaleWithoutShares:
      what = row + " sells no shares.";
      break;
    case LotFault::kNegativePurchase:
      what = row + " has dollars or shares below 0.";
      break;
    case LotFault::kPurchaseWithoutShares:
      what = row + " buys no shares for its dollars.";
      break;
  }
  return "Fund " + fund.name + " shows n/a: " + what;
}

// The holding today at the fund's value today, when its share balance is
// the one its transactions leave.
void ValueHolding(FundGains& gains, int today) {
  const FundHistory& fund = *gains.fund->history;
  if (!fund.BalanceAgrees()) {
    gains.heldFault = "The share balance of fund " + fund.name +
                      " is not the sum of its transactions: its holding shows n/a.";
    return;
  }
  gains.heldValue = ValueOn(*gains.fund, today);
  if (!gains.heldValue) {
    gains.heldFault =
        "Fund " + fund.name + " has no NAV to value its shares: its holding shows n/a.";
  }
}

FundGains GainsOf(const PricedFund& priced, BasisMethod method, int today) {
  FundGains gains;
  gains.fund = &priced;
  const FundHistory& fund = *priced.history;
  if (!fund.readable) {
    gains.fault = "The files of fund " + fund.name + " could not be read: its gains show n/a.";
    return gains;
  }
  std::vector<LotEntry> entries;
  entries.reserve(fund.transactions.size());
  for (const FundTransaction& t : fund.transactions) entries.push_back(EntryOf(t));
  gains.lots = MatchLots(entries, method);
  if (gains.lots.fault) {
    gains.fault = FaultText(fund, *gains.lots.fault);
    return gains;
  }
  ValueHolding(gains, today);
  return gains;
}

}  // namespace

int YearOfDay(int day) {
  return platform::CivilDateOfDayNumber(day).year;
}

std::vector<int> PortfolioGains::SaleYears() const {
  std::vector<int> years;
  for (const FundGains& f : funds) {
    int last = 0;  // the transactions are in date order
    for (const FundTransaction& t : f.fund->history->transactions) {
      if (!t.day || !IsSale(t)) continue;
      const int year = YearOfDay(*t.day);
      if (year != last) years.push_back(year);
      last = year;
    }
  }
  std::sort(years.begin(), years.end(), std::greater<int>());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

std::vector<std::string> PortfolioGains::Notes(bool heldToday) const {
  std::vector<std::string> notes;
  for (const FundGains& f : funds) {
    if (!f.fault.empty()) notes.push_back(f.fault);
    if (heldToday && !f.heldFault.empty()) notes.push_back(f.heldFault);
  }
  if (!laterNote.empty()) notes.push_back(laterNote);
  return notes;
}

PortfolioGains WorkOutGains(const AnalysedBooks& books, BasisMethod method, int today) {
  PortfolioGains gains;
  gains.method = method;
  gains.today = today;
  gains.funds.reserve(books.funds.size());
  gains.laterNote = books.LaterNote();
  for (const PricedFund& f : books.funds) gains.funds.push_back(GainsOf(f, method, today));
  return gains;
}
