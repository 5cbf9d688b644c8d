#pragma once
// How a CSV file is read for an import: what it holds, how its fields are
// separated and written, where its rows begin, which column holds what and
// what each text of its type column becomes.

#include <cstddef>
#include <map>
#include <string>

#include "exchange/csv_dates.h"
#include "exchange/csv_numbers.h"
#include "exchange/import_types.h"

enum class ImportKind { NavHistory, Transactions };

// Columns by their position in a row, from 0; kNoColumn where the file has
// none (shares are then computed from dollars and NAV, or a transaction's
// NAV from its dollars and shares).
inline constexpr int kNoColumn = -1;
struct ColumnMap {
  int date = 0;
  int nav = 1;
  int type = kNoColumn;
  int dollars = kNoColumn;
  int shares = kNoColumn;
};

struct ImportSettings {
  ImportKind kind = ImportKind::NavHistory;
  char separator = ',';
  bool header = true;
  // The row (from 0) where the file's table begins: its header row, else
  // its first row of data. Lines above it (titles, account names, "as of"
  // lines) are skipped and counted.
  std::size_t firstRow = 0;
  DateFormat dates = DateFormat::Iso;
  NumberFormat numbers;
  ColumnMap columns;
  // What the type texts (without the blanks around them) become; a text
  // not here is taken as its words suggest.
  std::map<std::string, TypeChoice> types;
  // Columns whose own cells are written in another form than the file's
  // numbers: an amount in pesos with points between thousands ("$ 500.000")
  // beside prices with a decimal point.
  std::map<int, NumberFormat> columnNumbers;
  // A second column naming each row's kind beside the type column's codes
  // (a broker's Activity Type: Deposits, Trades, Dividends): it tells what
  // a code alone does not.
  int kindColumn = kNoColumn;
};

// The form of the numbers in a column: its own, else the file's.
inline const NumberFormat& NumbersOf(const ImportSettings& settings, int column) {
  const auto own = settings.columnNumbers.find(column);
  return own != settings.columnNumbers.end() ? own->second : settings.numbers;
}
