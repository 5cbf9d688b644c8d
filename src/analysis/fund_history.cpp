#include "analysis/fund_history.h"

#include <algorithm>

#include "analysis/exact_sums.h"
#include "data/formatting.h"

Movement MovementOf(std::string_view action) {
  if (!IsPurchaseAction(action)) return Movement::Withdrawal;
  return FirstWord(action) == "Reinvest" ? Movement::Reinvest : Movement::Deposit;
}

bool FundHistory::HasUndatedTransaction() const {
  return std::any_of(transactions.begin(), transactions.end(),
                     [](const FundTransaction& t) { return !t.day.has_value(); });
}

bool FundHistory::BalanceAgrees() const {
  std::int64_t shares = 0;
  for (const FundTransaction& t : transactions) shares += ShareChange(t);
  return shares == Thousandths(currentShares);
}

bool PortfolioHistory::AllReadable() const {
  return std::all_of(funds.begin(), funds.end(), [](const FundHistory& f) { return f.readable; });
}
