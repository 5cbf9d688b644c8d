#pragma once
// The books as they stood on a day. A transaction or a NAV dated after it
// (entered ahead of time, or a date mistyped) has not happened yet on that
// day: it is left out of every figure and every chart of the books taken
// as of today, and counted, so that the user is told what was left out.
// Whatever works out figures of the books as of today takes them from here.

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/fund_history.h"

struct LaterEntries {
  std::size_t transactions = 0;
  std::size_t navs = 0;
  bool empty() const { return transactions == 0 && navs == 0; }
};

// Leaves out of the fund every transaction and NAV history entry dated
// after `day` and notes the day. Its share balance becomes the one the
// transactions up to the day leave (a balance that disagreed with them
// still disagrees as much).
LaterEntries TakeAsOf(FundHistory& fund, int day);
// Every fund of the books so; what was left out of all of them.
LaterEntries TakeAsOf(PortfolioHistory& books, int day);
// What was left out of these funds.
LaterEntries LeftOutOf(const std::vector<const FundHistory*>& funds);

// "2 transactions and 1 NAV dated after today are left out."; "" when
// nothing was.
std::string LaterEntriesNote(const LaterEntries& later);
