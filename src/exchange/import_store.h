#pragma once
// Checked rows into a fund's books: rows already there (same date and
// values) are skipped and counted, the others appended with their index
// keys, and the master record written once: the share balance after every
// transaction, and the newest NAV with its trend when it is newer than
// every NAV the fund had. What would not fit the master record refuses the
// import before anything is written.
//
// The writes are one user operation: all of them, durable before the
// result says so, or (a write refused halfway) none.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/fund_details.h"
#include "exchange/import_rows.h"

struct ImportCounts {
  std::size_t added = 0;
  std::size_t skipped = 0;
  std::size_t navsAdded = 0;    // NAV history entries a transaction import added
  std::size_t pricesAdded = 0;  // of them, prices given beside the transactions
  std::size_t corrected = 0;    // days of the NAV history given another NAV
};

// A NAV for a day the history holds with another value: the file's
// correction of it, replaced only on the user's yes.
struct NavCorrection {
  std::string key;  // YYYYMMDD
  long long oldCents = 0, newCents = 0;
};

// A transaction's NAV for a day the history holds with another NAV: the
// history keeps one NAV a day, its own; the transaction keeps the NAV it
// was made at.
struct HistoryNavKept {
  std::size_t line = 0;  // the row of the file
  std::string key;       // YYYYMMDD
  long long rowCents = 0, historyCents = 0;
};

struct StoreResult {
  ImportCounts counts;
  // Rows of a transaction import whose NAV the history did not take.
  std::vector<HistoryNavKept> navsKept;
  // Corrections found and not allowed: nothing was written.
  std::vector<NavCorrection> corrections;
  std::string refusal;     // refused before anything was written: the user's message
  std::string failedFile;  // a write to this file was refused; nothing was stored
  std::string failure;     // then the user's message
  bool ok() const { return refusal.empty() && failedFile.empty() && corrections.empty(); }
};

// Called now and then while the rows are written.
using StoreProgress = std::function<void(std::size_t stored, std::size_t total)>;

// fundPath: the fund's transaction file, as File/Open chose it. A NAV for
// a day the history holds with another value is a correction: with
// replaceCorrections it replaces the day's value (and the master NAV when
// the day is the newest), else nothing is written and the corrections are
// returned for the user to allow. With details, the fund's details are set
// in the same operation (when rows are stored). A transaction's NAV goes
// into the history for a day the history does not hold yet.
// The rows are let go once they are in the operation, before its commit.
StoreResult StoreNavHistory(const std::string& fundPath, std::vector<ImportedNav> rows,
                            const StoreProgress& progress = {}, bool replaceCorrections = false,
                            const std::optional<FundDetails>& details = std::nullopt);
StoreResult StoreTransactions(const std::string& fundPath,
                              const std::vector<ImportedTransaction>& rows,
                              const StoreProgress& progress = {},
                              const std::optional<FundDetails>& details = std::nullopt);
// The transactions and, in the same operation, prices of the fund on their
// days (a statement's positions): a price the history holds on its day
// already is not added again, and a price of a day the history holds with
// another NAV is a correction, as for StoreNavHistory. With details, as
// StoreTransactions.
StoreResult StoreTransactionsAndPrices(const std::string& fundPath,
                                       const std::vector<ImportedTransaction>& rows,
                                       const std::vector<ImportedNav>& prices,
                                       const StoreProgress& progress = {},
                                       const std::optional<FundDetails>& details = std::nullopt,
                                       bool replaceCorrections = false);
