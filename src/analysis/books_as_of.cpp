#include "analysis/books_as_of.h"

#include <algorithm>
#include <cstdint>

#include "analysis/exact_sums.h"

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

LaterEntries TakeAsOf(FundHistory& fund, int day) {
  LaterEntries later;
  auto isLater = [day](const std::optional<int>& d) { return d && *d > day; };
  std::int64_t laterShares = 0;  // thousandths, by the purchase rule
  for (const FundTransaction& t : fund.transactions) {
    if (!isLater(t.day)) continue;
    ++later.transactions;
    laterShares += ShareChange(t);
  }
  std::erase_if(fund.transactions, [&](const FundTransaction& t) { return isLater(t.day); });
  later.navs = std::erase_if(fund.navHistory, [&](const PricedDay& p) { return isLater(p.day); });
  if (laterShares != 0)
    fund.currentShares = FromThousandths(Thousandths(fund.currentShares) - laterShares);
  fund.asOf = day;
  fund.laterTransactions = later.transactions;
  fund.laterNavs = later.navs;
  return later;
}

LaterEntries TakeAsOf(PortfolioHistory& books, int day) {
  LaterEntries later;
  for (FundHistory& fund : books.funds) {
    const LaterEntries of = TakeAsOf(fund, day);
    later.transactions += of.transactions;
    later.navs += of.navs;
  }
  return later;
}

LaterEntries LeftOutOf(const std::vector<const FundHistory*>& funds) {
  LaterEntries later;
  for (const FundHistory* fund : funds) {
    later.transactions += fund->laterTransactions;
    later.navs += fund->laterNavs;
  }
  return later;
}

std::string LaterEntriesNote(const LaterEntries& later) {
  if (later.empty()) return "";
  std::string what;
  if (later.transactions > 0) what = Counted(later.transactions, "transaction", "transactions");
  if (later.transactions > 0 && later.navs > 0) what += " and ";
  if (later.navs > 0) what += Counted(later.navs, "NAV", "NAVs");
  const bool one = later.transactions + later.navs == 1;
  return what + " dated after today " + (one ? "is" : "are") + " left out.";
}
