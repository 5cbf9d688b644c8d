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
  if (fund.currentNav > 0) master_ = fund.currentNav;
  if (fund.asOf && fund.laterTransactions == 0 && fund.laterNavs == 0) masterCurrent_ = fund.asOf;
}

std::optional<double> PriceList::Choose(std::optional<double> dated, int day) const {
  if (master_ && masterCurrent_ && day >= *masterCurrent_) return master_;
  return dated ? dated : master_;
}

std::optional<double> PriceList::On(int day) const {
  auto after = std::upper_bound(days_.begin(), days_.end(), day,
                                [](int d, const PricedDay& p) { return d < p.day; });
  return Choose(after == days_.begin() ? std::nullopt : std::optional(std::prev(after)->nav), day);
}

std::optional<double> PriceCursor::On(int day) {
  const std::vector<PricedDay>& days = prices_->days_;
  while (next_ < days.size() && days[next_].day <= day) ++next_;
  return prices_->Choose(next_ == 0 ? std::nullopt : std::optional(days[next_ - 1].nav), day);
}
