#pragma once
// The rows of a CSV file checked as the forms check an entry: every row is
// read into what the records will hold, or the first that cannot be is
// refused with its row, its column and the reason. Lines that are no rows
// of the fund are skipped and counted with the reason: those above the
// table, rows of no values or of another kind (a cash dividend, a fee),
// and what follows the data (totals, notes, disclaimers). A row of another
// kind that moves shares (a fee taken in shares, a transfer of units) is
// never skipped on a guess.
//
// Amounts and shares are stored by the type, whatever signs the file uses:
// a purchase's dollars and shares, and a sale's, are positive. A row whose
// signs cannot be any way of writing its type (a purchase of negative
// shares, a sale written as a purchase is) is refused.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_settings.h"
#include "platform/csv/csv_file.h"

// One NAV of an import; an import may hold 200,000 of them, so the day is
// kept once, as its key, and the library's text made from it when stored.
struct ImportedNav {
  std::size_t line = 0;
  char day[8] = {};  // YYYYMMDD
  double nav = 0;    // as written; the record keeps it to two decimals

  ImportedNav() = default;
  // `key` is YYYYMMDD.
  ImportedNav(std::size_t line, std::string_view key, double nav);
  std::string key() const { return std::string(day, sizeof day); }
  std::string date() const;  // MM/DD/YY, as the library takes it
};

struct ImportedTransaction {
  std::size_t line = 0;
  std::string date, key;
  std::string type;  // Deposit, Reinvest or Withdraw
  double dollars = 0, nav = 0, shares = 0;
};

struct RowRefusal {
  std::size_t line = 0;    // the row, as the file's line where it begins
  int column = 0;          // from 1; 0 when no column is chosen for it
  std::string columnName;  // its name in the header and what it holds: "Price" (NAV)
  std::string reason;
};

struct SkippedLine {
  std::size_t line = 0;
  std::string reason;  // "above the table", "after the data", ...
};

struct CheckedRows {
  std::vector<SkippedLine> skipped;
  std::vector<ImportedNav> navs;
  std::vector<ImportedTransaction> transactions;
  std::optional<RowRefusal> refusal;
  // NAVs the file gives to more decimals than cents: the records keep them
  // rounded half up to cents.
  std::size_t navsRounded = 0;
  // Prices in pence (the NAV column's header says so, and only a hundredth
  // of them times the shares is the row's amount in pounds), taken as pounds.
  std::size_t navsInPence = 0;
};

// Called now and then with the number of rows checked.
using RowProgress = std::function<void(std::size_t checked)>;

CheckedRows CheckImportRows(const std::vector<platform::CsvRow>& rows,
                            const ImportSettings& settings, const RowProgress& progress = {});
// The same of a file's rows held as a table.
CheckedRows CheckImportRows(const platform::CsvTable& rows, const ImportSettings& settings,
                            const RowProgress& progress = {});

// The shares a row gives in the settings' shares column.
RowShares SharesOfRow(const platform::CsvRow& row, const ImportSettings& settings);

// What a row becomes: the user's choice for its type text (cell), else the
// guess from the text and the shares the row moves.
std::optional<TypeChoice> RowChoice(const platform::CsvRow& row, const ImportSettings& settings,
                                    const std::string& cell);

// The refusal of a NAV (typed: its text) that its field cannot hold or that
// is not above 0 once kept to two decimals; nothing when it is fit to store.
std::optional<std::string> CheckImportedNav(const std::string& typed, double nav);
