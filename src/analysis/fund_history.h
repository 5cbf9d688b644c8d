#pragma once
// A fund's books as the returns read them: its transactions, the NAVs of its
// history, and its master record's NAV and share balance.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/fund_totals.h"

// What a transaction is for the returns. Money comes in with a deposit; a
// reinvestment is the fund's own earnings kept in it, no money from outside;
// everything else takes shares out by the program's purchase rule, and so
// takes money out: a withdrawal, and any type typed by hand.
enum class Movement { Deposit, Reinvest, Withdrawal };
Movement MovementOf(std::string_view action);

struct FundTransaction {
  std::optional<int> day;  // nothing for the empty date
  double dollars = 0;
  double nav = 0;
  double shares = 0;
  Movement movement = Movement::Deposit;
};

// The transaction counted into the totals by the purchase rule, as the
// registry counts it.
inline void AddToTotals(FundTotals& totals, const FundTransaction& t) {
  if (t.movement == Movement::Withdrawal) {
    totals.AddWithdrawal(t.dollars, t.shares);
  } else {
    totals.AddPurchase(t.dollars, t.shares);
  }
}
// What the transaction does to its fund's share balance, in thousandths.
inline std::int64_t ShareChange(const FundTransaction& t) {
  FundTotals change;
  AddToTotals(change, t);
  return change.shareUnits();
}

struct PricedDay {
  int day;
  double nav;
};

struct FundHistory {
  std::string name;          // its transaction file's name, "!abc.dbf"
  std::string details;       // its full name and ticker, when its details say more
  bool readable = false;     // its transaction and NAV history files were read
  double currentNav = 0;     // the master record's
  double currentShares = 0;  // the master record's; as of the day when taken so
  // In date order, those without a date first, each day's in index order.
  std::vector<FundTransaction> transactions;
  std::vector<PricedDay> navHistory;  // in index order; dated entries only
  // Taken as of a day (books_as_of.h): the day, and how many transactions
  // and NAV history entries dated after it were left out.
  std::optional<int> asOf;
  std::size_t laterTransactions = 0;
  std::size_t laterNavs = 0;

  bool HasUndatedTransaction() const;
  // The master record's share balance is the sum of the transactions' by the
  // purchase rule, as the registry keeps it; books that disagree cannot say
  // what the money earned.
  bool BalanceAgrees() const;
};

struct PortfolioHistory {
  std::vector<FundHistory> funds;  // in the order of the master index
  bool AllReadable() const;
};
