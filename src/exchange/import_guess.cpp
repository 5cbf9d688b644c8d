#include "exchange/import_guess.h"

#include <array>
#include <cctype>
#include <string_view>

#include "exchange/cell_text.h"

namespace {

constexpr std::size_t kGuessRows = 20;

std::string Lower(std::string_view text) {
  std::string lower(TrimmedCell(text));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsDateInSomeFormat(const std::string& cell) {
  std::string why;
  for (DateFormat format : {DateFormat::Iso, DateFormat::MonthFirst, DateFormat::DayFirst}) {
    if (ReadCsvDate(cell, format, why)) return true;
  }
  return false;
}

// Column names as exports write them, per role; a name matches when it is
// one of the words, or failing that when it holds one of the stems.
struct RoleNames {
  int ColumnMap::*column;
  std::array<std::string_view, 8> words;
  std::array<std::string_view, 3> stems;
};
const std::array<RoleNames, 5> kRoleNames{{
    {&ColumnMap::date,
     {"date", "datum", "trade date", "transaction date", "settlement date", "as of date",
      "nav date", "fecha"},
     {"date", "datum", ""}},
    {&ColumnMap::nav,
     {"nav", "price", "close", "share price", "unit price", "nav per share", "kurs", "preis"},
     {"nav", "price", "close"}},
    {&ColumnMap::type,
     {"type", "action", "transaction", "transaction type", "activity", "art", "", ""},
     {"type", "action", ""}},
    {&ColumnMap::dollars,
     {"dollars", "amount", "net amount", "value", "total", "betrag", "trans", ""},
     {"amount", "dollar", ""}},
    {&ColumnMap::shares,
     {"shares", "units", "quantity", "qty", "share quantity", "anteile", "", ""},
     {"share", "unit", "quantit"}},
}};

bool Matches(const RoleNames& role, const std::string& name, bool byStem) {
  if (!byStem) {
    for (std::string_view word : role.words)
      if (!word.empty() && name == word) return true;
    return false;
  }
  for (std::string_view stem : role.stems)
    if (!stem.empty() && name.find(stem) != std::string::npos) return true;
  return false;
}

bool Used(const ColumnMap& map, int column) {
  return map.date == column || map.nav == column || map.type == column || map.dollars == column ||
         map.shares == column;
}

std::vector<std::string> Cells(const std::vector<platform::CsvRow>& rows, std::size_t from,
                               int column) {
  std::vector<std::string> cells;
  if (column < 0) return cells;
  for (std::size_t i = from; i < rows.size(); ++i) {
    const auto& fields = rows[i].fields;
    if (static_cast<std::size_t>(column) < fields.size() &&
        !TrimmedCell(fields[static_cast<std::size_t>(column)]).empty())
      cells.push_back(fields[static_cast<std::size_t>(column)]);
  }
  return cells;
}

}  // namespace

char GuessSeparator(const std::string& path) {
  for (char separator : {'\t', ';', ','}) {
    const auto read = platform::ReadCsvFile(path, separator, kGuessRows);
    if (read.rows.empty() || read.rows.front().fields.size() < 2) continue;
    bool even = true;
    for (const auto& row : read.rows)
      even = even && row.fields.size() == read.rows.front().fields.size();
    if (even && read.problem == platform::CsvProblem::None) return separator;
  }
  return ',';
}

ColumnMap GuessColumns(const std::vector<platform::CsvRow>& firstRows, bool header,
                       ImportKind kind) {
  ColumnMap map;
  if (kind == ImportKind::Transactions) map = ColumnMap{0, 3, 1, 2, 4};
  const std::size_t width = firstRows.empty() ? 0 : firstRows.front().fields.size();
  if (kind == ImportKind::Transactions && width < 5) map.shares = kNoColumn;
  if (!header || firstRows.empty()) return map;

  ColumnMap named{kNoColumn, kNoColumn, kNoColumn, kNoColumn, kNoColumn};
  std::vector<std::string> names;
  for (const std::string& field : firstRows.front().fields) names.push_back(Lower(field));
  for (bool byStem : {false, true}) {
    for (const RoleNames& role : kRoleNames) {
      if (named.*role.column != kNoColumn) continue;
      for (std::size_t c = 0; c < names.size() && named.*role.column == kNoColumn; ++c) {
        if (Used(named, static_cast<int>(c))) continue;
        bool match = false;
        if (!byStem) {
          for (std::string_view word : role.words)
            match = match || (!word.empty() && names[c] == word);
        } else {
          for (std::string_view stem : role.stems)
            match = match || (!stem.empty() && names[c].find(stem) != std::string::npos);
        }
        if (match) named.*role.column = static_cast<int>(c);
      }
    }
  }
  // A role the header does not name keeps its place by order, where that
  // column is not taken by another.
  for (const RoleNames& role : kRoleNames) {
    if (named.*role.column != kNoColumn) continue;
    const int byOrder = map.*role.column;
    if (byOrder != kNoColumn && !Used(named, byOrder) && static_cast<std::size_t>(byOrder) < width)
      named.*role.column = byOrder;
  }
  if (kind == ImportKind::NavHistory) named.type = named.dollars = named.shares = kNoColumn;
  return named;
}

ImportKind GuessKind(const std::vector<platform::CsvRow>& firstRows) {
  if (firstRows.empty()) return ImportKind::NavHistory;
  const RoleNames& type = kRoleNames[2];
  for (const std::string& field : firstRows.front().fields) {
    if (Matches(type, Lower(field), false) || Matches(type, Lower(field), true))
      return ImportKind::Transactions;
  }
  return ImportKind::NavHistory;
}

ImportSettings GuessSettings(const std::vector<platform::CsvRow>& firstRows, char separator,
                             ImportKind kind) {
  ImportSettings settings;
  settings.kind = kind;
  settings.separator = separator;
  // A first row none of whose fields is a date names the columns.
  settings.header = !firstRows.empty();
  if (!firstRows.empty()) {
    for (const std::string& field : firstRows.front().fields)
      settings.header = settings.header && !IsDateInSomeFormat(field);
  }
  settings.columns = GuessColumns(firstRows, settings.header, kind);
  const std::size_t data = settings.header ? 1 : 0;
  settings.dates = GuessDateFormat(Cells(firstRows, data, settings.columns.date));
  std::vector<std::string> numbers = Cells(firstRows, data, settings.columns.nav);
  for (int column : {settings.columns.dollars, settings.columns.shares}) {
    const auto more = Cells(firstRows, data, column);
    numbers.insert(numbers.end(), more.begin(), more.end());
  }
  settings.numbers = GuessNumberFormat(numbers, separator);
  return settings;
}
