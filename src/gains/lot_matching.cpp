#include "gains/lot_matching.h"

#include <algorithm>
#include <numeric>

#include "gains/cent_shares.h"

namespace {

struct OpenLot {
  int acquired;
  int longAfter;  // its anniversary: sold after it, its shares are long term
  std::int64_t shares, basis;
};

// A piece of a lot that a sale takes.
struct Taken {
  const OpenLot* lot;
  std::int64_t shares, basis;
};

class LotBook {
 public:
  explicit LotBook(BasisMethod method) : method_(method) {}

  void Buy(int day, std::int64_t shares, std::int64_t cents) {
    lots_.push_back({day, Anniversary(day), shares, cents});
    shares_ += shares;
    basis_ += cents;
  }

  std::int64_t shares() const { return shares_; }

  void Sell(int day, std::int64_t shares, std::int64_t proceeds, std::vector<SalePart>& parts) {
    const std::int64_t heldBefore = shares_;
    TakeEarliest(shares);
    const std::size_t from = parts.size();
    if (method_ == BasisMethod::Fifo) {
      for (const Taken& t : taken_) {
        parts.push_back({t.lot->acquired, day, t.shares, 0, t.basis, TermAt(*t.lot, day)});
        basis_ -= t.basis;
      }
    } else {
      // The pool's share of its basis, as it stood before the sale.
      const std::int64_t pooled =
          shares == heldBefore ? basis_ : ProportionalShare(basis_, shares, heldBefore);
      AveragedParts(day, parts);
      ShareAmongParts(pooled, parts, from, &SalePart::basis);
      basis_ -= pooled;
    }
    ShareAmongParts(proceeds, parts, from, &SalePart::proceeds);
  }

  // What is left, a lot per day, each with its basis.
  std::vector<HeldLot> Held() const {
    std::vector<HeldLot> held;
    for (std::size_t i = first_; i < lots_.size(); ++i) {
      held.push_back({lots_[i].acquired, lots_[i].shares, lots_[i].basis});
    }
    if (method_ == BasisMethod::Average && !held.empty()) {
      std::vector<std::int64_t> weights;
      for (const HeldLot& lot : held) weights.push_back(lot.shares);
      const std::vector<std::int64_t> basis = ShareOut(basis_, weights);
      for (std::size_t i = 0; i < held.size(); ++i) held[i].basis = basis[i];
    }
    return held;
  }

 private:
  // The shares out of the earliest lots, each piece with its share of its
  // lot's basis.
  void TakeEarliest(std::int64_t shares) {
    taken_.clear();
    for (std::int64_t left = shares; left > 0;) {
      OpenLot& lot = lots_[first_];
      const std::int64_t take = std::min(left, lot.shares);
      const std::int64_t basis =
          take == lot.shares ? lot.basis : ProportionalShare(lot.basis, take, lot.shares);
      taken_.push_back({&lot, take, basis});
      left -= take;
      lot.shares -= take;
      lot.basis -= basis;
      if (lot.shares == 0) ++first_;
    }
    shares_ -= shares;
  }

  static Term TermAt(const OpenLot& lot, int day) {
    return day > lot.longAfter ? Term::Long : Term::Short;
  }

  // The pieces taken, earliest first: the long-term ones, then the short.
  void AveragedParts(int day, std::vector<SalePart>& parts) const {
    for (Term term : {Term::Long, Term::Short}) {
      SalePart part{std::nullopt, day, 0, 0, 0, term};
      bool first = true;
      for (const Taken& t : taken_) {
        if (TermAt(*t.lot, day) != term) continue;
        if (first) part.acquired = t.lot->acquired;
        if (part.acquired && *part.acquired != t.lot->acquired) part.acquired.reset();
        first = false;
        part.shares += t.shares;
      }
      if (part.shares > 0) parts.push_back(part);
    }
  }

  static void ShareAmongParts(std::int64_t total, std::vector<SalePart>& parts, std::size_t from,
                              std::int64_t SalePart::*amount) {
    std::vector<std::int64_t> weights;
    for (std::size_t i = from; i < parts.size(); ++i) weights.push_back(parts[i].shares);
    const std::vector<std::int64_t> shared = ShareOut(total, weights);
    for (std::size_t i = from; i < parts.size(); ++i) parts[i].*amount = shared[i - from];
  }

  BasisMethod method_;
  std::vector<OpenLot> lots_;
  std::size_t first_ = 0;  // the earliest lot with shares left
  std::int64_t shares_ = 0, basis_ = 0;
  std::vector<Taken> taken_;
};

bool IsNothing(const LotEntry& e) {
  return e.cents == 0 && e.thousandths == 0;
}

std::optional<LotFault::Kind> PurchaseFault(const LotEntry& e) {
  if (e.cents < 0 || e.thousandths < 0) return LotFault::kNegativePurchase;
  if (e.thousandths == 0) return LotFault::kPurchaseWithoutShares;
  return std::nullopt;
}

std::optional<LotFault::Kind> SaleFault(const LotEntry& e, std::int64_t held) {
  if (e.thousandths <= 0) return LotFault::kSaleWithoutShares;
  if (e.cents <= 0) return LotFault::kSaleWithoutDollars;
  if (e.thousandths > held) return LotFault::kSellsMoreThanHeld;
  return std::nullopt;
}

}  // namespace

MatchedLots MatchLots(const std::vector<LotEntry>& entries, BasisMethod method) {
  MatchedLots matched;
  // The entries in the order of their days (the index keeps them so; a
  // table another tool rewrote may not).
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  auto earlier = [&](std::size_t a, std::size_t b) { return entries[a].day < entries[b].day; };
  if (!std::is_sorted(order.begin(), order.end(), earlier)) {
    std::stable_sort(order.begin(), order.end(), earlier);
  }
  auto fail = [&](LotFault::Kind kind, std::size_t entry, std::int64_t held) {
    matched.fault = LotFault{kind, entry, held};
    matched.parts.clear();
    return matched;
  };

  LotBook book(method);
  std::vector<std::size_t> sales;
  for (std::size_t at = 0; at < order.size();) {
    const LotEntry& first = entries[order[at]];
    if (!first.day) return fail(LotFault::kUndated, order[at], 0);
    const int day = *first.day;
    std::int64_t boughtShares = 0, boughtCents = 0;
    sales.clear();
    for (; at < order.size() && entries[order[at]].day == first.day; ++at) {
      const LotEntry& e = entries[order[at]];
      if (IsNothing(e)) continue;
      if (!e.purchase) {
        sales.push_back(order[at]);
        continue;
      }
      if (const auto fault = PurchaseFault(e)) return fail(*fault, order[at], 0);
      boughtShares += e.thousandths;
      boughtCents += e.cents;
    }
    if (boughtShares > 0) book.Buy(day, boughtShares, boughtCents);
    std::stable_sort(sales.begin(), sales.end(), [&](std::size_t a, std::size_t b) {
      const LotEntry &x = entries[a], &y = entries[b];
      return x.thousandths != y.thousandths ? x.thousandths < y.thousandths : x.cents < y.cents;
    });
    for (std::size_t s : sales) {
      const LotEntry& sale = entries[s];
      if (const auto fault = SaleFault(sale, book.shares())) return fail(*fault, s, book.shares());
      book.Sell(day, sale.thousandths, sale.cents, matched.parts);
    }
  }
  matched.held = book.Held();
  return matched;
}
