#include "exchange/import_store.h"

#include <map>
#include <set>
#include <tuple>

#include "data/fund_files.h"
#include "data/globals.h"
#include "exchange/book_walk.h"
#include "registry/totals.h"
#include "registry/trans_entry.h"

namespace {

constexpr std::size_t kProgressStep = 1000;
constexpr std::size_t kKeyRoom = 16;

// A NAV history entry as the index orders it: by date, then as appended.
struct HistoryEntry {
  std::string key;
  long long cents;
};

long long Cents(double value) {
  return InDecimals(value, 2);
}

std::vector<HistoryEntry> ReadHistory() {
  std::vector<HistoryEntry> history;
  WalkActiveRecords(NavDbf, NavNtx, [&history] {
    double nav = 0;
    SCDDFGET(NavDbf, kNavValue, &nav);
    history.push_back({StoredText(NavDbf, kNavDate), Cents(nav)});
  });
  return history;
}

using TransactionKey = std::tuple<std::string, std::string, long long, long long, long long>;

TransactionKey KeyOf(const std::string& date, const std::string& type, double dollars, double nav,
                     double shares) {
  return {date, type, Cents(dollars), Cents(nav), InDecimals(shares, 3)};
}

std::map<TransactionKey, int> ReadRegistry() {
  std::map<TransactionKey, int> present;
  WalkActiveRecords(FundDbf, FundNtx, [&present] {
    double dollars = 0, nav = 0, shares = 0;
    SCDDFGET(FundDbf, kTransDollars, &dollars);
    SCDDFGET(FundDbf, kTransNav, &nav);
    SCDDFGET(FundDbf, kTransShares, &shares);
    ++present[KeyOf(StoredText(FundDbf, kTransDate), StoredText(FundDbf, kTransAction), dollars,
                    nav, shares)];
  });
  return present;
}

// Takes one of the entries counted under the key: a row of the file is
// "already there" only as often as the books hold it.
bool TakeOne(std::map<TransactionKey, int>& present, const TransactionKey& key) {
  auto it = present.find(key);
  if (it == present.end() || it->second == 0) return false;
  --it->second;
  return true;
}

// The master NAV an import sets: the newest of the entries it added, when
// it is newer than every entry the fund had; its trend compares it with
// the entry before it in the history (else with the master's NAV).
struct MasterNav {
  bool change = false;
  double nav = 0;
  const char* trend = "=";
};

MasterNav NewestNav(const std::vector<HistoryEntry>& before,
                    const std::vector<std::pair<HistoryEntry, double>>& added, double masterNav) {
  MasterNav result;
  if (added.empty()) return result;
  std::size_t newest = 0;
  for (std::size_t i = 1; i < added.size(); ++i)
    if (added[i].first.key >= added[newest].first.key) newest = i;
  const HistoryEntry& top = added[newest].first;
  if (!before.empty() && top.key <= before.back().key) return result;

  // The entry just before it in the index: an earlier one of the same day,
  // else the latest older one (entries of one day in the order appended,
  // the fund's own first).
  const HistoryEntry* previous = before.empty() ? nullptr : &before.back();
  const HistoryEntry* sameDay = nullptr;
  for (std::size_t i = 0; i < added.size(); ++i) {
    const HistoryEntry& e = added[i].first;
    if (e.key == top.key) {
      if (i < newest) sameDay = &e;
    } else if (previous == nullptr || e.key >= previous->key) {
      previous = &e;
    }
  }
  if (sameDay != nullptr) previous = sameDay;
  const long long before_cents = previous != nullptr ? previous->cents : Cents(masterNav);
  result.change = true;
  result.nav = added[newest].second;
  result.trend = top.cents > before_cents ? "+" : top.cents < before_cents ? "-" : "=";
  return result;
}

bool Put(int16_t table, int16_t field, const void* value) {
  return SCDDFPUT(table, field, value) >= 0;
}

enum class Appended { Done, TableRefused, IndexRefused };

// The record buffer appended and its date key added.
Appended AppendKeyed(int16_t table, int16_t index, int32_t& record, const std::string& date) {
  if (SCDDRPUT(table, &record, SC_ADD) != SC_SUCCESS) return Appended::TableRefused;
  char key[kKeyRoom] = {};
  if (SCDCKDATE(key, date.c_str(), 1) < 0 || SCDCKADD(index, key, record) < 0)
    return Appended::IndexRefused;
  return Appended::Done;
}

Appended AppendNav(const std::string& date, double nav) {
  if (!Put(NavDbf, kNavDate, date.c_str()) || !Put(NavDbf, kNavValue, &nav))
    return Appended::TableRefused;
  return AppendKeyed(NavDbf, NavNtx, NavRecNo, date);
}

bool WriteMaster(const MasterNav& nav, const double* shares) {
  if (SCDDRGET(MasterDbf, MasterRecNo) < 0) return false;
  if (nav.change &&
      !(Put(MasterDbf, kMasterNav, &nav.nav) && Put(MasterDbf, kMasterTrend, nav.trend)))
    return false;
  if (shares != nullptr && !Put(MasterDbf, kMasterShares, shares)) return false;
  int32_t record = MasterRecNo;
  return SCDDRPUT(MasterDbf, &record, SC_UPDATE) == SC_SUCCESS;
}

// The master record and the pairs an import writes, open for its length.
class OpenFund {
 public:
  OpenFund(const std::string& fundPath, bool transactions) : path_(fundPath) {
    fileName_ = FileNameOf(fundPath);
    if (!FindMasterRecord(fileName_)) {
      refusal = "No master record carries the fund " + fileName_ + ".";
      return;
    }
    SCDDFGET(MasterDbf, kMasterNav, &masterNav);
    SCDDFGET(MasterDbf, kMasterShares, &masterShares);
    if (transactions && !(fundOpen_ = OpenFundPair(fundPath))) {
      refusal = "Unable to open the files of fund " + fileName_ + ".";
      return;
    }
    if (!(navOpen_ = OpenNavPair(StemOf(fileName_))))
      refusal = "Unable to open the NAV history of fund " + fileName_ + ".";
  }
  ~OpenFund() {
    if (navOpen_) CloseNavPair();
    if (fundOpen_) CloseFundPair();
  }
  OpenFund(const OpenFund&) = delete;
  OpenFund& operator=(const OpenFund&) = delete;

  // The file a refused append names.
  std::string History(Appended what) const {
    return StemOf(fileName_) + (what == Appended::IndexRefused ? ".nax" : ".nav");
  }
  std::string Registry(Appended what) const {
    return what == Appended::IndexRefused ? StemOf(fileName_) + ".ntx" : fileName_;
  }

  std::string refusal;
  double masterNav = 0;
  double masterShares = 0;

 private:
  std::string path_, fileName_;
  bool fundOpen_ = false, navOpen_ = false;
};

void Report(const StoreProgress& progress, std::size_t done, std::size_t total) {
  if (progress && done % kProgressStep == 0) progress(done, total);
}

}  // namespace

StoreResult StoreNavHistory(const std::string& fundPath, const std::vector<ImportedNav>& rows,
                            const StoreProgress& progress) {
  StoreResult result;
  OpenFund fund(fundPath, false);
  if (!fund.refusal.empty()) {
    result.refusal = fund.refusal;
    return result;
  }
  const std::vector<HistoryEntry> before = ReadHistory();
  std::map<TransactionKey, int> present;
  for (const HistoryEntry& e : before) ++present[{e.key, {}, e.cents, 0, 0}];

  std::vector<const ImportedNav*> fresh;
  std::vector<std::pair<HistoryEntry, double>> added;
  for (const ImportedNav& row : rows) {
    if (TakeOne(present, {row.key, {}, Cents(row.nav), 0, 0})) {
      ++result.counts.skipped;
      continue;
    }
    fresh.push_back(&row);
    added.push_back({{row.key, Cents(row.nav)}, row.nav});
  }
  const MasterNav master = NewestNav(before, added, fund.masterNav);

  for (std::size_t i = 0; i < fresh.size(); ++i) {
    if (const Appended done = AppendNav(fresh[i]->date, fresh[i]->nav); done != Appended::Done) {
      result.failedFile = fund.History(done);
      return result;
    }
    ++result.counts.added;
    Report(progress, i + 1, fresh.size());
  }
  if (master.change && !WriteMaster(master, nullptr)) result.failedFile = kMasterFile;
  return result;
}

StoreResult StoreTransactions(const std::string& fundPath,
                              const std::vector<ImportedTransaction>& rows,
                              const StoreProgress& progress) {
  StoreResult result;
  OpenFund fund(fundPath, true);
  if (!fund.refusal.empty()) {
    result.refusal = fund.refusal;
    return result;
  }
  std::map<TransactionKey, int> present = ReadRegistry();
  const std::vector<HistoryEntry> before = ReadHistory();
  std::set<std::pair<std::string, long long>> inHistory;
  for (const HistoryEntry& e : before) inHistory.insert({e.key, e.cents});

  std::vector<const ImportedTransaction*> fresh;
  std::vector<bool> withHistory;
  std::vector<std::pair<HistoryEntry, double>> added;
  double balance = fund.masterShares;
  for (const ImportedTransaction& row : rows) {
    if (TakeOne(present, KeyOf(row.key, row.type, row.dollars, row.nav, row.shares))) {
      ++result.counts.skipped;
      continue;
    }
    fresh.push_back(&row);
    balance = AddShares(balance, IsPurchaseAction(row.type) ? row.shares : -row.shares);
    // The NAV goes into the history as the form puts it there, unless the
    // history holds that NAV on that day already.
    const bool history = inHistory.insert({row.key, Cents(row.nav)}).second;
    withHistory.push_back(history);
    if (history) added.push_back({{row.key, Cents(row.nav)}, row.nav});
  }
  if (fresh.empty()) return result;
  if (auto refusal = CheckShareBalance(balance)) {
    result.refusal = *refusal;
    return result;
  }
  const MasterNav master = NewestNav(before, added, fund.masterNav);

  for (std::size_t i = 0; i < fresh.size(); ++i) {
    const ImportedTransaction& row = *fresh[i];
    const bool filled =
        Put(FundDbf, kTransDate, row.date.c_str()) && Put(FundDbf, kTransDollars, &row.dollars) &&
        Put(FundDbf, kTransNav, &row.nav) && Put(FundDbf, kTransShares, &row.shares) &&
        Put(FundDbf, kTransAction, row.type.c_str());
    const Appended stored =
        filled ? AppendKeyed(FundDbf, FundNtx, FundRecNo, row.date) : Appended::TableRefused;
    if (stored != Appended::Done) {
      result.failedFile = fund.Registry(stored);
      return result;
    }
    ++result.counts.added;
    if (withHistory[i]) {
      if (const Appended done = AppendNav(row.date, row.nav); done != Appended::Done) {
        result.failedFile = fund.History(done);
        return result;
      }
      ++result.counts.navsAdded;
    }
    Report(progress, i + 1, fresh.size());
  }
  if (!WriteMaster(master, &balance)) result.failedFile = kMasterFile;
  return result;
}
