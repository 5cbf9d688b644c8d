#include "exchange/import_store.h"

#include <map>
#include <set>
#include <tuple>

#include "books/user_operation.h"
#include "data/field_values.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "data/trans_entry.h"
#include "exchange/book_walk.h"

namespace {

constexpr std::size_t kProgressStep = 1000;
constexpr std::size_t kKeyRoom = 16;

// A NAV history entry as the index orders it: by date, then as appended.
struct HistoryEntry {
  std::string key;
  long long cents;
  int32_t record = 0;  // its record in the history; 0 for one not stored yet
};

long long Cents(double value) {
  return WholeUnits(value, 2);
}

std::vector<HistoryEntry> ReadHistory() {
  std::vector<HistoryEntry> history;
  int32_t record = 0;
  WalkIndex(NavDbf, NavNtx, record, [&history](int32_t at) {
    double nav = 0;
    SCDDFGET(NavDbf, kNavValue, &nav);
    history.push_back({StoredText(NavDbf, kNavDate), Cents(nav), at});
  });
  return history;
}

using TransactionKey = std::tuple<std::string, std::string, long long, long long, long long>;

TransactionKey KeyOf(const std::string& date, const std::string& type, double dollars, double nav,
                     double shares) {
  return {date, type, Cents(dollars), Cents(nav), WholeUnits(shares, kSharesField.decimals)};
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
// the entry before it in the history (else with the master's NAV). A
// master NAV of 0.00 (no NAV was ever known) takes it in any case, with the
// trend "+" when it is not the newest.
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
  if (!before.empty() && top.key <= before.back().key) {
    // Not newer than the history; a master that had no NAV takes it all the
    // same, as an entered NAV over 0.00.
    if (Cents(masterNav) != 0) return result;
    result.change = true;
    result.nav = added[newest].second;
    result.trend = "+";
    return result;
  }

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

// Days of the history given another NAV: the day's new cents and NAV.
using Corrected = std::map<std::string, std::pair<long long, double>>;

// The master NAV an import with corrections sets, over the history as
// corrected (`before`): as NewestNav, and when the history's newest day is
// corrected and nothing newer is added, that day's new NAV with its trend
// against the day before it.
MasterNav CorrectedMaster(const std::vector<HistoryEntry>& before,
                          const std::vector<std::pair<HistoryEntry, double>>& added,
                          const Corrected& corrected, double masterNav) {
  MasterNav master = NewestNav(before, added, masterNav);
  if (corrected.empty() || before.empty()) return master;
  const std::string& newest = before.back().key;
  for (const auto& a : added)
    if (a.first.key > newest) return master;
  const auto it = corrected.find(newest);
  if (it == corrected.end()) return master;
  // The day before it: the latest older entry the history will hold.
  const HistoryEntry* previous = nullptr;
  for (const HistoryEntry& e : before)
    if (e.key < newest && (previous == nullptr || e.key >= previous->key)) previous = &e;
  for (const auto& a : added)
    if (a.first.key < newest && (previous == nullptr || a.first.key >= previous->key))
      previous = &a.first;
  const long long before_cents = previous != nullptr ? previous->cents : Cents(masterNav);
  const long long cents = it->second.first;
  master.change = true;
  master.nav = it->second.second;
  master.trend = cents > before_cents ? "+" : cents < before_cents ? "-" : "=";
  return master;
}

// One step of the operation: a put, an append, an index key.
bool Put(UserOperation& op, int16_t table, int16_t field, const void* value,
         const std::string& file) {
  return op.Check(SCDDFPUT(table, field, value) >= 0, file);
}

// The transaction in the record buffer appended and its date key added.
bool AppendTransaction(UserOperation& op, const ImportedTransaction& row, const std::string& table,
                       const std::string& index) {
  if (!(Put(op, FundDbf, kTransDate, row.date.c_str(), table) &&
        Put(op, FundDbf, kTransDollars, &row.dollars, table) &&
        Put(op, FundDbf, kTransNav, &row.nav, table) &&
        Put(op, FundDbf, kTransShares, &row.shares, table) &&
        Put(op, FundDbf, kTransAction, row.type.c_str(), table) &&
        op.Check(SCDDRPUT(FundDbf, &FundRecNo, SC_ADD) == SC_SUCCESS, table)))
    return false;
  char key[kKeyRoom] = {};
  return op.Check(
      SCDCKDATE(key, row.date.c_str(), 1) >= 0 && SCDCKADD(FundNtx, key, FundRecNo) >= 0, index);
}

bool WriteMaster(UserOperation& op, const MasterNav& nav, const double* shares) {
  if (!op.Check(SCDDRGET(MasterDbf, MasterRecNo) == SC_SUCCESS, kMasterFile)) return false;
  if (nav.change && !(Put(op, MasterDbf, kMasterNav, &nav.nav, kMasterFile) &&
                      Put(op, MasterDbf, kMasterTrend, nav.trend, kMasterFile)))
    return false;
  if (shares != nullptr && !Put(op, MasterDbf, kMasterShares, shares, kMasterFile)) return false;
  int32_t record = MasterRecNo;
  return op.Check(SCDDRPUT(MasterDbf, &record, SC_UPDATE) == SC_SUCCESS, kMasterFile);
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

  // The files of the fund, for a step that fails.
  std::string History() const { return StemOf(fileName_) + ".nav"; }
  std::string Registry() const { return fileName_; }
  std::string RegistryIndex() const { return StemOf(fileName_) + ".ntx"; }

  std::string refusal;
  double masterNav = 0;
  double masterShares = 0;

 private:
  std::string path_, fileName_;
  bool fundOpen_ = false, navOpen_ = false;
};

// A write refused inside the operation: it was rolled back, nothing is
// stored; the buffer of the master record is as its file again.
bool WriteDetails(UserOperation& op, const std::string& fundPath,
                  const std::optional<FundDetails>& details) {
  if (!details) return true;
  FileTrouble trouble;
  return op.Check(StoreFundDetails(FileNameOf(fundPath), *details, &trouble), trouble.file);
}

// Every record of a corrected day given the day's new NAV.
bool ReplaceCorrected(UserOperation& op, const std::vector<HistoryEntry>& before,
                      const Corrected& corrected, const std::string& file) {
  for (const HistoryEntry& e : before) {
    const auto it = corrected.find(e.key);
    if (it == corrected.end()) continue;
    int32_t record = e.record;
    const double nav = it->second.second;
    if (!(op.Check(SCDDRGET(NavDbf, record) == SC_SUCCESS, file) &&
          Put(op, NavDbf, kNavValue, &nav, file) &&
          op.Check(SCDDRPUT(NavDbf, &record, SC_UPDATE) == SC_SUCCESS, file)))
      return false;
  }
  return true;
}

StoreResult& Failed(StoreResult& result, UserOperation& op) {
  op.Rollback();
  SCDDRGET(MasterDbf, MasterRecNo);
  result.counts = ImportCounts{};
  result.failedFile = op.FailedFile();
  result.failure = op.Message("The import could not be stored in ");
  return result;
}

void Report(const StoreProgress& progress, std::size_t done, std::size_t total) {
  if (progress && done % kProgressStep == 0) progress(done, total);
}

}  // namespace

StoreResult StoreNavHistory(const std::string& fundPath, std::vector<ImportedNav> rows,
                            const StoreProgress& progress, bool replaceCorrections,
                            const std::optional<FundDetails>& details) {
  StoreResult result;
  OpenFund fund(fundPath, false);
  if (!fund.refusal.empty()) {
    result.refusal = fund.refusal;
    return result;
  }
  std::vector<HistoryEntry> before = ReadHistory();
  std::vector<const ImportedNav*> fresh;
  Corrected corrected;
  std::vector<NavCorrection> corrections;
  MasterNav master;
  {
    // What is sorted out here is of no use to the operation: it goes before
    // the operation holds the rows' pages.
    std::map<TransactionKey, int> present;
    std::map<std::string, long long> days;  // a NAV of each day the history holds
    for (const HistoryEntry& e : before) {
      ++present[{e.key, {}, e.cents, 0, 0}];
      days.emplace(e.key, e.cents);
    }
    // Room for every row at once: grown by doubling, a large import's list
    // would be held twice over while it moves.
    std::vector<std::pair<HistoryEntry, double>> added;
    added.reserve(rows.size());
    fresh.reserve(rows.size());
    for (const ImportedNav& row : rows) {
      const long long cents = Cents(row.nav);
      std::string key = row.key();
      if (TakeOne(present, {key, {}, cents, 0, 0})) {
        ++result.counts.skipped;
        continue;
      }
      const auto held = days.find(key);
      if (held != days.end()) {
        // The day is in the history with another NAV: the file corrects it
        // (the same correction given twice is one).
        const auto [it, first] = corrected.emplace(key, std::make_pair(cents, row.nav));
        if (first) {
          result.corrections.push_back({key, held->second, cents});
        } else {
          ++result.counts.skipped;
        }
        continue;
      }
      fresh.push_back(&row);
      added.push_back({{std::move(key), cents}, row.nav});
    }
    if (!result.corrections.empty() && !replaceCorrections) return result;
    corrections = std::move(result.corrections);
    result.corrections.clear();
    if (fresh.empty() && corrections.empty()) return result;

    // The master NAV over the history as corrected.
    for (HistoryEntry& e : before)
      if (const auto it = corrected.find(e.key); it != corrected.end()) e.cents = it->second.first;
    master = CorrectedMaster(before, added, corrected, fund.masterNav);
  }

  // One operation: every row, every corrected record and the master
  // record, or nothing.
  UserOperation op;
  op.Describe("Import of NAVs into " + FileNameOf(fundPath), FileNameOf(fundPath));
  bool stored = true;
  for (std::size_t i = 0; i < fresh.size() && stored; ++i) {
    stored =
        op.Check(AppendNavHistory(fresh[i]->date(), fresh[i]->nav) == SC_SUCCESS, fund.History());
    Report(progress, i + 1, fresh.size());
  }
  // The rows are in the operation's pages now: their memory goes before
  // the commit needs its own.
  const std::size_t added = fresh.size();
  std::vector<const ImportedNav*>().swap(fresh);
  std::vector<ImportedNav>().swap(rows);
  if (stored) stored = ReplaceCorrected(op, before, corrected, fund.History());
  if (stored && master.change) stored = WriteMaster(op, master, nullptr);
  if (stored) stored = WriteDetails(op, fundPath, details);
  if (!stored || !op.Commit()) return Failed(result, op);
  result.counts.added = added;
  result.counts.corrected = corrections.size();
  return result;
}

StoreResult StoreTransactions(const std::string& fundPath,
                              const std::vector<ImportedTransaction>& rows,
                              const StoreProgress& progress,
                              const std::optional<FundDetails>& details) {
  return StoreTransactionsAndPrices(fundPath, rows, {}, progress, details);
}

StoreResult StoreTransactionsAndPrices(const std::string& fundPath,
                                       const std::vector<ImportedTransaction>& rows,
                                       const std::vector<ImportedNav>& prices,
                                       const StoreProgress& progress,
                                       const std::optional<FundDetails>& details,
                                       bool replaceCorrections) {
  StoreResult result;
  OpenFund fund(fundPath, true);
  if (!fund.refusal.empty()) {
    result.refusal = fund.refusal;
    return result;
  }
  std::map<TransactionKey, int> present = ReadRegistry();
  std::vector<HistoryEntry> before = ReadHistory();
  std::set<std::pair<std::string, long long>> inHistory;
  std::map<std::string, long long> days;  // a NAV of each day the history holds
  for (const HistoryEntry& e : before) {
    inHistory.insert({e.key, e.cents});
    days.emplace(e.key, e.cents);
  }
  // The NAV of each day once the transactions' are in: the history's own
  // (the first the index gives), else the first transaction's of the day.
  std::map<std::string, long long> dayNav = days;

  std::vector<const ImportedTransaction*> fresh;
  std::vector<bool> withHistory;
  std::vector<std::pair<HistoryEntry, double>> added;
  FundTotals totals;
  totals.SetShares(fund.masterShares);
  for (const ImportedTransaction& row : rows) {
    if (TakeOne(present, KeyOf(row.key, row.type, row.dollars, row.nav, row.shares))) {
      ++result.counts.skipped;
      continue;
    }
    fresh.push_back(&row);
    totals.Add(row.type, row.dollars, row.shares);
    // The NAV goes into the history as the form puts it there, for a day
    // the history does not hold yet (nor an earlier row of the file). A
    // day held with another NAV keeps it: a day has one NAV, and the
    // history's is changed only by the user (a NAV file's correction).
    const long long cents = Cents(row.nav);
    const auto held = dayNav.find(row.key);
    const bool history = held == dayNav.end();
    if (!history && !inHistory.count({row.key, cents}))
      result.navsKept.push_back({row.line, row.key, cents, held->second});
    withHistory.push_back(history);
    if (history) {
      dayNav.emplace(row.key, cents);
      inHistory.insert({row.key, cents});
      added.push_back({{row.key, cents}, row.nav});
    }
  }
  // Prices the history lacks go into it with the transactions; a price of
  // a day the history held with another NAV corrects that day, as a NAV
  // import's would, on the user's yes.
  std::vector<const ImportedNav*> freshPrices;
  Corrected corrected;
  for (const ImportedNav& price : prices) {
    const long long cents = Cents(price.nav);
    if (!inHistory.insert({price.key(), cents}).second) continue;
    if (const auto held = days.find(price.key()); held != days.end()) {
      if (corrected.emplace(price.key(), std::make_pair(cents, price.nav)).second)
        result.corrections.push_back({price.key(), held->second, cents});
      continue;
    }
    freshPrices.push_back(&price);
    added.push_back({{price.key(), cents}, price.nav});
  }
  // A day the prices correct holds their NAV once stored: the rows kept
  // from the history are told against it, and a row at that NAV is none.
  std::vector<HistoryNavKept> kept;
  for (HistoryNavKept& k : result.navsKept) {
    if (const auto it = corrected.find(k.key); it != corrected.end())
      k.historyCents = it->second.first;
    if (k.rowCents != k.historyCents) kept.push_back(k);
  }
  result.navsKept = std::move(kept);
  if (fresh.empty() && freshPrices.empty() && corrected.empty()) return result;
  const double balance = totals.shares();
  if (auto refusal = CheckShareBalance(balance)) {
    result.corrections.clear();
    result.refusal = *refusal;
    return result;
  }
  if (!result.corrections.empty() && !replaceCorrections) return result;
  const std::size_t corrections = result.corrections.size();
  result.corrections.clear();
  for (HistoryEntry& e : before)
    if (const auto it = corrected.find(e.key); it != corrected.end()) e.cents = it->second.first;
  const MasterNav master = CorrectedMaster(before, added, corrected, fund.masterNav);

  UserOperation op;
  op.Describe("Import of transactions into " + FileNameOf(fundPath), FileNameOf(fundPath));
  bool stored = true;
  for (std::size_t i = 0; i < fresh.size() && stored; ++i) {
    const ImportedTransaction& row = *fresh[i];
    stored = AppendTransaction(op, row, fund.Registry(), fund.RegistryIndex()) &&
             (!withHistory[i] ||
              op.Check(AppendNavHistory(row.date, row.nav) == SC_SUCCESS, fund.History()));
    Report(progress, i + 1, fresh.size());
  }
  for (std::size_t i = 0; i < freshPrices.size() && stored; ++i)
    stored = op.Check(AppendNavHistory(freshPrices[i]->date(), freshPrices[i]->nav) == SC_SUCCESS,
                      fund.History());
  if (stored) stored = ReplaceCorrected(op, before, corrected, fund.History());
  if (stored) stored = WriteMaster(op, master, &balance);
  if (stored) stored = WriteDetails(op, fundPath, details);
  if (!stored || !op.Commit()) {
    result.navsKept.clear();
    return Failed(result, op);
  }
  result.counts.added = fresh.size();
  result.counts.navsAdded = added.size();
  result.counts.pricesAdded = freshPrices.size();
  result.counts.corrected = corrections;
  return result;
}
