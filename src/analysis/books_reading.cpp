#include "analysis/books_reading.h"

#include <algorithm>
#include <functional>

#include "analysis/day_numbers.h"
#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"

namespace {

// Room for any key and field the library hands back.
constexpr std::size_t kRoom = 128;

// The index walk of the recipes, visiting only the records that are not
// flagged deleted.
void WalkActiveRecords(int16_t table, int16_t index, int32_t& recordNumber,
                       const std::function<void()>& visit) {
  char key[kRoom] = {};
  recordNumber = 0;
  SCDCKTOP(index, key, &recordNumber);
  if (recordNumber == 0) return;
  do {
    if (SCDDRGET(table, recordNumber) == SC_SUCCESS) visit();
  } while (SCDCKNEXT(index, key, &recordNumber) == SC_SUCCESS);
}

double NumberField(int16_t table, int16_t field) {
  double value = 0;
  SCDDFGET(table, field, &value);
  return value;
}

// The stored YYYYMMDD of a date field: the full year, which the MM/DD/YY
// text of the field would lose.
std::optional<int> DateField(int16_t table, int16_t field) {
  char stored[kRoom] = {};
  if (SCDDFGETS(table, field, stored) < 0) return std::nullopt;
  return DayOfStoredDate(stored);
}

void ReadTransactions(FundHistory& fund) {
  WalkActiveRecords(FundDbf, FundNtx, FundRecNo, [&] {
    FundTransaction t;
    t.day = DateField(FundDbf, kTransDate);
    t.dollars = NumberField(FundDbf, kTransDollars);
    t.nav = NumberField(FundDbf, kTransNav);
    t.shares = NumberField(FundDbf, kTransShares);
    char action[kRoom] = {};
    SCDDFGET(FundDbf, kTransAction, action);
    t.movement = MovementOf(action);
    fund.transactions.push_back(t);
  });
  // The index keeps them in date order; a table another tool rewrote may
  // hold dates its index was not made from.
  auto earlier = [](const FundTransaction& a, const FundTransaction& b) { return a.day < b.day; };
  if (!std::is_sorted(fund.transactions.begin(), fund.transactions.end(), earlier)) {
    std::stable_sort(fund.transactions.begin(), fund.transactions.end(), earlier);
  }
}

void ReadNavHistory(FundHistory& fund) {
  WalkActiveRecords(NavDbf, NavNtx, NavRecNo, [&] {
    const auto day = DateField(NavDbf, kNavDate);
    if (day) fund.navHistory.push_back({*day, NumberField(NavDbf, kNavValue)});
  });
}

void ReadFundFiles(FundHistory& fund) {
  if (!OpenFundPair(fund.name)) return;
  ReadTransactions(fund);
  CloseFundPair();
  FundRecNo = 0;
  if (!OpenNavPair(StemOf(fund.name))) {
    fund.transactions.clear();
    return;
  }
  ReadNavHistory(fund);
  CloseNavPair();
  NavRecNo = 0;
  fund.readable = true;
}

}  // namespace

PortfolioHistory ReadPortfolioHistory() {
  PortfolioHistory portfolio;
  WalkActiveRecords(MasterDbf, MasterNtx, MasterRecNo, [&] {
    FundHistory fund;
    char name[kRoom] = {};
    SCDDFGET(MasterDbf, kMasterName, name);
    fund.name = FirstWord(name);
    fund.currentNav = NumberField(MasterDbf, kMasterNav);
    fund.currentShares = NumberField(MasterDbf, kMasterShares);
    portfolio.funds.push_back(std::move(fund));
  });
  for (FundHistory& fund : portfolio.funds) ReadFundFiles(fund);
  return portfolio;
}
