#pragma once
// How a CSV file is read for an import: what it holds, how its fields are
// separated and written, and which column holds what.

#include "exchange/csv_dates.h"
#include "exchange/csv_numbers.h"

enum class ImportKind { NavHistory, Transactions };

// Columns by their position in a row, from 0; kNoColumn where the file has
// none (shares are then computed from dollars and NAV).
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
  DateFormat dates = DateFormat::Iso;
  NumberFormat numbers;
  ColumnMap columns;
};
