#pragma once
// The lots of one fund and what each sale takes of them.
//
// Each purchase (a Deposit or a Reinvest, by the program's purchase rule)
// adds a lot: its day, its shares and its dollars as their cost. Every
// other transaction sells its shares for its dollars. A day's purchases are
// one lot, and come before that day's sales; the sales of one day are taken
// smallest first. So the order in which the transactions of one day were
// entered changes nothing.
//
// Average cost: the basis of the shares sold is the basis of all the shares
// held times the shares sold over the shares held, just before the sale;
// for their holding period the shares sold are the earliest held. A sale
// has a part for its long-term shares and one for its short-term shares;
// a part whose shares were acquired on several days has no single day of
// acquisition. FIFO: the earliest lots are sold first, a part per lot, each
// with the basis of the shares it takes of its lot.
//
// The proceeds, and the basis of an average-cost sale, are shared over the
// parts in proportion to their shares, the last part taking the rest; so
// are the basis of a lot partly sold and the basis of the pool partly
// sold. Every part of a sale therefore sums exactly to the sale, and the
// basis still held plus the basis sold is exactly the dollars put in.
// Amounts are in cents, shares in thousandths, as the books keep them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gains/basis_method.h"
#include "gains/holding_period.h"

struct LotEntry {
  std::optional<int> day;  // nothing for a transaction without a date
  std::int64_t cents = 0;
  std::int64_t thousandths = 0;
  bool purchase = false;
};

struct SalePart {
  std::optional<int> acquired;  // nothing: shares acquired on several days
  int sold = 0;
  std::int64_t shares = 0;  // thousandths
  std::int64_t proceeds = 0, basis = 0;
  Term term = Term::Short;
  std::int64_t Gain() const { return proceeds - basis; }
};

// What is held after the last transaction: a lot per day of acquisition,
// the earliest first, each with its basis (under average cost its share of
// the basis of all the shares held).
struct HeldLot {
  int acquired = 0;
  std::int64_t shares = 0, basis = 0;
};

// Why a fund's gains cannot be worked out, and the entry at fault.
struct LotFault {
  enum Kind {
    kUndated,            // a transaction without a date cannot be placed in time
    kSellsMoreThanHeld,  // `held` shares were held before the sale
    kSaleWithoutDollars,
    kSaleWithoutShares,
    kNegativePurchase,      // a purchase of negative dollars or shares
    kPurchaseWithoutShares  // dollars paid for no shares
  };
  Kind kind = kUndated;
  std::size_t entry = 0;
  std::int64_t held = 0;
};

struct MatchedLots {
  std::vector<SalePart> parts;  // sale by sale in the order of the days, each sale's in lot order
  std::vector<HeldLot> held;
  std::optional<LotFault> fault;  // when set, parts and held are not to be used
};

// entries: the fund's transactions in date order (as the index keeps them).
// A transaction of nothing (no dollars and no shares) changes nothing.
MatchedLots MatchLots(const std::vector<LotEntry>& entries, BasisMethod method);
