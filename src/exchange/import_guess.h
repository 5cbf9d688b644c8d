#pragma once
// First guesses of how a CSV file is written, from its rows; the import
// dialog shows them and the user may change each.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/import_settings.h"
#include "platform/csv/csv_file.h"

// The separator (tab, semicolon or comma, in that order of preference) that
// splits the most of the first rows into one number of fields, two or more
// (title lines above a table have fewer); a comma when none does.
char GuessSeparator(const std::string& path);

// Whether a cell holds no value: "null", "-", "n/a" and the like.
bool IsNoValue(std::string_view cell);

// Whether a row is an account's opening or closing balance ("Balance
// brought forward", "Opening balance", "Saldo inicial", "Anfangsbestand",
// "Solde initial"...): a row of no date, neither the header nor a row of data.
bool IsBalanceRow(const platform::CsvRow& row);
// Whether a cell names an opening or closing balance ("Ending Balance",
// "Saldo inicial", "brought forward").
bool NamesABalance(const std::string& cell);

// Where the table of the rows begins: the row above the first run of rows
// that read as data (a date and a number) is its header, unless it reads
// as data itself; balance rows between it and the data are passed over;
// the rows above are no part of it.
struct TableStart {
  std::size_t firstRow = 0;  // the header row, else the first row of data
  bool header = true;
};
TableStart FindTableStart(const std::vector<platform::CsvRow>& rows);

// Transactions when the header names a column of types (Type, Action, ...)
// or, without one, a column holds type words; else a NAV history.
ImportKind GuessKind(const std::vector<platform::CsvRow>& rows, const TableStart& start);

// Why a file guessed a NAV history may hold transactions: a column of
// numbers of both signs named for no change and no price, or a column that
// is, row by row, another times a third (units times price); empty
// when nothing says so. The user is then asked what the file holds.
std::string KindDoubt(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                      char separator);

// Every guess for the kind of import.
ImportSettings GuessSettings(const std::vector<platform::CsvRow>& rows, char separator,
                             ImportKind kind);
// The columns for the kind, from the header's words and the cells below it
// together: a column is a date, NAV, dollars or shares column only if its
// cells read as such. Trade and run dates before settlement and value
// dates; a redemption price before an issue price. Roles the header does
// not name take the columns whose cells fit them, in the order date, NAV
// (or date, type, dollars, NAV, shares).
ColumnMap GuessColumns(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                       ImportKind kind, const NumberFormat& numbers);

// The columns in use whose own cells show another form of numbers than the
// file's: some cell cannot be read in the file's form and every cell reads
// in the other; or, for the amount, every cell has one mark followed by
// three digits (whole pesos, yen or forints grouped by the file's decimal
// mark: "$ 500.000" beside prices as "1234.5678").
std::map<int, NumberFormat> ColumnNumberForms(const std::vector<platform::CsvRow>& rows,
                                              const TableStart& start, const ColumnMap& columns,
                                              const NumberFormat& file);

// A column beside the type column whose header names a kind of rows too
// (Activity Type beside Action) and whose cells are words; kNoColumn when
// there is none.
int KindColumnOf(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                 const ColumnMap& columns);

// The date cells of the rows of data under the table's start.
std::vector<std::string> DateCells(const std::vector<platform::CsvRow>& rows,
                                   const TableStart& start, int column);

// Why no column holds the role ("date", "NAV", "dollars" or "shares") in
// the columns guessed for the kind: which names of the header line were
// looked for and what the columns' cells hold (a named column whose cells
// do not fit, two unnamed columns that both could be it, or none).
std::string MissingColumnReason(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                                ImportKind kind, const NumberFormat& numbers,
                                const std::string& role);
