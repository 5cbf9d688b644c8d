#pragma once
// First guesses of how a CSV file is written, from its first rows; the
// import dialog shows them and the user may change each.

#include <string>
#include <vector>

#include "exchange/import_settings.h"
#include "platform/csv/csv_file.h"

// The separator (tab, semicolon or comma, in that order of preference) that
// splits the first rows of the file into the same number of fields, two or
// more; a comma when none does.
char GuessSeparator(const std::string& path);

// Transactions when the first row names a column of types (Type, Action,
// ...), else a NAV history.
ImportKind GuessKind(const std::vector<platform::CsvRow>& firstRows);

// Whether the first row names the columns, which columns hold what for the
// kind of import, and how the dates and numbers are written.
ImportSettings GuessSettings(const std::vector<platform::CsvRow>& firstRows, char separator,
                             ImportKind kind);
// The columns for the kind: by the names in a header row, else in the
// order date, NAV (or date, type, dollars, NAV, shares).
ColumnMap GuessColumns(const std::vector<platform::CsvRow>& firstRows, bool header,
                       ImportKind kind);
