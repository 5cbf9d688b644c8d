#include "analysis/price_list.h"

#include <algorithm>

namespace {

// One entry per day, the last of each day, from a list in day order.
std::vector<PricedDay> LastOfEachDay(std::vector<PricedDay> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PricedDay& a, const PricedDay& b) { return a.day < b.day; });
  std::vector<PricedDay> days;
  for (const PricedDay& e : entries) {
    if (!days.empty() && days.back().day == e.day) {
      days.back() = e;
    } else {
      days.push_back(e);
    }
  }
  return days;
}

}  // namespace

PriceList::PriceList(const FundHistory& fund) {
  // A NAV of 0 or less is no price.
  std::vector<PricedDay> history, traded;
  for (const PricedDay& p : fund.navHistory) {
    if (p.nav > 0) history.push_back(p);
  }
  for (const FundTransaction& t : fund.transactions) {
    if (t.day && t.nav > 0) traded.push_back({*t.day, t.nav});
  }
  const std::vector<PricedDay> fromHistory = LastOfEachDay(std::move(history));
  const std::vector<PricedDay> fromTrades = LastOfEachDay(std::move(traded));
  // Both in day order: the history's NAV wins a day both have.
  std::size_t h = 0, t = 0;
  while (h < fromHistory.size() || t < fromTrades.size()) {
    if (t == fromTrades.size() ||
        (h < fromHistory.size() && fromHistory[h].day <= fromTrades[t].day)) {
      if (t < fromTrades.size() && fromTrades[t].day == fromHistory[h].day) ++t;
      days_.push_back(fromHistory[h++]);
    } else {
      days_.push_back(fromTrades[t++]);
    }
  }
}

std::optional<double> PriceList::On(int day) const {
  auto after = std::upper_bound(days_.begin(), days_.end(), day,
                                [](int d, const PricedDay& p) { return d < p.day; });
  if (after == days_.begin()) return std::nullopt;
  return std::prev(after)->nav;
}

std::optional<double> PriceCursor::On(int day) {
  while (next_ < days_->size() && (*days_)[next_].day <= day) ++next_;
  if (next_ == 0) return std::nullopt;
  return (*days_)[next_ - 1].nav;
}
