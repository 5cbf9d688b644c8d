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
  std::size_t navsAdded = 0;  // NAV history entries a transaction import added
};

struct StoreResult {
  ImportCounts counts;
  std::string refusal;     // refused before anything was written: the user's message
  std::string failedFile;  // a write to this file was refused; nothing was stored
  std::string failure;     // then the user's message
  bool ok() const { return refusal.empty() && failedFile.empty(); }
};

// Called now and then while the rows are written.
using StoreProgress = std::function<void(std::size_t stored, std::size_t total)>;

// fundPath: the fund's transaction file, as File/Open chose it. With
// details, the fund's details are set in the same operation (when rows are
// stored).
StoreResult StoreNavHistory(const std::string& fundPath, const std::vector<ImportedNav>& rows,
                            const StoreProgress& progress = {},
                            const std::optional<FundDetails>& details = std::nullopt);
StoreResult StoreTransactions(const std::string& fundPath,
                              const std::vector<ImportedTransaction>& rows,
                              const StoreProgress& progress = {},
                              const std::optional<FundDetails>& details = std::nullopt);
