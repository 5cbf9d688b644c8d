#include "analysis/books_reading.h"

#include <algorithm>
#include <functional>
#include <map>

#include "analysis/day_numbers.h"
#include "data/formatting.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/globals.h"

namespace {

// Room for any key and field the library hands back.
constexpr std::size_t kRoom = 128;

// The index walk of the recipes, visiting only the records that are not
// flagged deleted. False when it met damage and stopped: what it visited is
// only part of the file, and no figure may be made of it.
bool WalkActiveRecords(int16_t table, int16_t index, int32_t& recordNumber,
                       const std::function<void()>& visit) {
  return WalkIndex(table, index, recordNumber, [&](int32_t) { visit(); });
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

bool ReadTransactions(FundHistory& fund, std::size_t place, const RecordSightings& sightings) {
  const bool whole = WalkActiveRecords(FundDbf, FundNtx, FundRecNo, [&] {
    FundTransaction t;
    t.day = DateField(FundDbf, kTransDate);
    t.dollars = NumberField(FundDbf, kTransDollars);
    t.nav = NumberField(FundDbf, kTransNav);
    t.shares = NumberField(FundDbf, kTransShares);
    char action[kRoom] = {};
    SCDDFGET(FundDbf, kTransAction, action);
    t.movement = MovementOf(action);
    fund.transactions.push_back(t);
    if (sightings.transaction) sightings.transaction(place);
  });
  // The index keeps them in date order; a table another tool rewrote may
  // hold dates its index was not made from.
  auto earlier = [](const FundTransaction& a, const FundTransaction& b) { return a.day < b.day; };
  if (!std::is_sorted(fund.transactions.begin(), fund.transactions.end(), earlier)) {
    std::stable_sort(fund.transactions.begin(), fund.transactions.end(), earlier);
  }
  return whole;
}

bool ReadNavHistory(FundHistory& fund, std::size_t place, const RecordSightings& sightings) {
  return WalkActiveRecords(NavDbf, NavNtx, NavRecNo, [&] {
    const auto day = DateField(NavDbf, kNavDate);
    if (day) fund.navHistory.push_back({*day, NumberField(NavDbf, kNavValue)});
    if (sightings.nav) sightings.nav(place);
  });
}

// A fund is readable only when both its files were read whole; otherwise
// it keeps nothing of them.
void ReadFundFiles(FundHistory& fund, std::size_t place, const RecordSightings& sightings) {
  if (!OpenFundPair(fund.name)) return;
  const bool transactions = ReadTransactions(fund, place, sightings);
  CloseFundPair();
  FundRecNo = 0;
  const bool navs = transactions && OpenNavPair(StemOf(fund.name));
  const bool history = navs && ReadNavHistory(fund, place, sightings);
  if (navs) CloseNavPair();
  NavRecNo = 0;
  if (!history) {
    fund.transactions.clear();
    fund.navHistory.clear();
    return;
  }
  fund.readable = true;
}

}  // namespace

PortfolioHistory ReadPortfolioHistory(const RecordSightings& sightings) {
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
  const std::map<std::string, FundDetails> details = ReadAllFundDetails();
  for (std::size_t place = 0; place < portfolio.funds.size(); ++place) {
    FundHistory& fund = portfolio.funds[place];
    ReadFundFiles(fund, place, sightings);
    if (const auto found = details.find(DetailsNameOf(fund.name)); found != details.end())
      fund.details = DetailsText(fund.name, found->second);
  }
  return portfolio;
}
