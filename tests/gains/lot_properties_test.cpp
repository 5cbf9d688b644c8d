// Properties of the lot matching over random books: the parts of each sale
// sum exactly to its dollars and shares, the basis held plus the basis sold
// is the dollars put in, average cost and FIFO gain the same once
// everything is sold, and the order of the transactions of a day changes
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "gains/lot_matching.h"
#include "lot_examples.h"

namespace gains_test {
namespace {

constexpr int kBooks = 400;

// Deposits, reinvestments and withdrawals on days a few weeks apart, often
// several on one day; no withdrawal takes more than is held.
std::vector<LotEntry> RandomBook(std::mt19937& random, bool sellAllAtTheEnd) {
  std::uniform_int_distribution<int> count(1, 60), gap(0, 45), percent(0, 99);
  std::uniform_int_distribution<std::int64_t> bought(1, 90000), navCents(100, 25000);
  std::vector<LotEntry> entries;
  int day = Day(2012, 1, 1) + gap(random);
  std::int64_t held = 0;
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    if (percent(random) < 55) day += gap(random);
    const std::int64_t nav = navCents(random);
    if (held == 0 || percent(random) < 60) {
      const std::int64_t shares = bought(random);
      // A reinvestment now and then of shares that cost nothing.
      const std::int64_t cents = percent(random) < 5 ? 0 : (shares * nav + 500) / 1000;
      entries.push_back({day, cents, shares, true});
      held += shares;
    } else {
      const std::int64_t shares = std::uniform_int_distribution<std::int64_t>(1, held)(random);
      entries.push_back(
          {day, std::max<std::int64_t>(1, (shares * nav + 500) / 1000), shares, false});
      held -= shares;
    }
  }
  if (sellAllAtTheEnd && held > 0) entries.push_back({day + 400, held * 3, held, false});
  return entries;
}

// The same book with each day's transactions in another order.
std::vector<LotEntry> ShuffledWithinDays(std::vector<LotEntry> entries, std::mt19937& random) {
  for (std::size_t from = 0; from < entries.size();) {
    std::size_t to = from;
    while (to < entries.size() && entries[to].day == entries[from].day) ++to;
    std::shuffle(entries.begin() + static_cast<std::ptrdiff_t>(from),
                 entries.begin() + static_cast<std::ptrdiff_t>(to), random);
    from = to;
  }
  return entries;
}

bool SameParts(const MatchedLots& a, const MatchedLots& b) {
  return PartTexts(a) == PartTexts(b) && HeldTexts(a) == HeldTexts(b);
}

TEST(LotProperties, PartsSumToEachSaleAndBasisIsNeitherMadeNorLost) {
  std::mt19937 random(20261222);
  for (int book = 0; book < kBooks; ++book) {
    const std::vector<LotEntry> entries = RandomBook(random, book % 2 == 0);
    for (BasisMethod method : kBasisMethods) {
      const MatchedLots lots = MatchLots(entries, method);
      ASSERT_FALSE(lots.fault) << "book " << book;
      // Each day's sales are taken smallest first; each takes the next
      // parts until they hold its shares.
      std::map<int, std::vector<LotEntry>> salesOfDay;
      std::int64_t boughtCents = 0, boughtShares = 0;
      for (const LotEntry& e : entries) {
        if (e.purchase) {
          boughtCents += e.cents;
          boughtShares += e.thousandths;
        } else {
          salesOfDay[*e.day].push_back(e);
        }
      }
      std::size_t next = 0;
      std::int64_t soldBasis = 0, soldShares = 0;
      for (auto& [day, sales] : salesOfDay) {
        std::stable_sort(sales.begin(), sales.end(), [](const LotEntry& x, const LotEntry& y) {
          return x.thousandths != y.thousandths ? x.thousandths < y.thousandths : x.cents < y.cents;
        });
        for (const LotEntry& sale : sales) {
          std::int64_t shares = 0, proceeds = 0;
          while (shares < sale.thousandths && next < lots.parts.size()) {
            const SalePart& p = lots.parts[next++];
            ASSERT_EQ(p.sold, day) << "book " << book;
            ASSERT_GT(p.shares, 0) << "book " << book;
            ASSERT_GE(p.proceeds, 0) << "book " << book;
            ASSERT_GE(p.basis, 0) << "book " << book;
            if (p.acquired) {
              EXPECT_EQ(p.term, TermOf(*p.acquired, p.sold)) << "book " << book;
            }
            shares += p.shares;
            proceeds += p.proceeds;
            soldBasis += p.basis;
          }
          EXPECT_EQ(shares, sale.thousandths) << "book " << book;
          EXPECT_EQ(proceeds, sale.cents) << "book " << book;
          soldShares += shares;
        }
      }
      EXPECT_EQ(next, lots.parts.size()) << "book " << book;
      std::int64_t heldBasis = 0, heldShares = 0;
      for (const HeldLot& h : lots.held) {
        heldBasis += h.basis;
        heldShares += h.shares;
      }
      EXPECT_EQ(heldBasis + soldBasis, boughtCents) << "book " << book;
      EXPECT_EQ(heldShares + soldShares, boughtShares) << "book " << book;
    }
  }
}

TEST(LotProperties, AverageAndFifoGainTheSameOnceEverythingIsSold) {
  std::mt19937 random(4711);
  for (int book = 0; book < kBooks; ++book) {
    const std::vector<LotEntry> entries = RandomBook(random, true);
    std::int64_t gain[2] = {0, 0};
    for (BasisMethod method : kBasisMethods) {
      const MatchedLots lots = MatchLots(entries, method);
      ASSERT_FALSE(lots.fault) << "book " << book;
      EXPECT_TRUE(lots.held.empty()) << "book " << book;
      for (const SalePart& p : lots.parts) gain[method == BasisMethod::Fifo] += p.Gain();
    }
    EXPECT_EQ(gain[0], gain[1]) << "book " << book;
  }
}

TEST(LotProperties, TheOrderOfADaysTransactionsChangesNothing) {
  std::mt19937 random(1234);
  for (int book = 0; book < kBooks; ++book) {
    const std::vector<LotEntry> entries = RandomBook(random, book % 3 == 0);
    const std::vector<LotEntry> shuffled = ShuffledWithinDays(entries, random);
    for (BasisMethod method : kBasisMethods) {
      const MatchedLots lots = MatchLots(entries, method);
      const MatchedLots again = MatchLots(shuffled, method);
      ASSERT_FALSE(lots.fault) << "book " << book;
      ASSERT_FALSE(again.fault) << "book " << book;
      EXPECT_TRUE(SameParts(lots, again)) << "book " << book;
    }
  }
}

}  // namespace
}  // namespace gains_test
