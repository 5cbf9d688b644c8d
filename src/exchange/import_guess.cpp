#include "exchange/import_guess.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "exchange/cell_text.h"
#include "exchange/date_evidence.h"

namespace {

constexpr std::size_t kSeparatorRows = 40;
// Cells looked at per column for what it holds.
constexpr std::size_t kContentRows = 500;

const std::string* CellOf(const platform::CsvRow& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) return nullptr;
  return &row.fields[static_cast<std::size_t>(column)];
}

// A cell written as a number in one of the usual ways.
bool LooksNumeric(std::string_view cell) {
  const std::string_view text = TrimmedCell(cell);
  if (text.empty()) return false;
  for (const NumberFormat format : {NumberFormat{DecimalMark::Point, Thousands::Comma},
                                    NumberFormat{DecimalMark::Comma, Thousands::Point},
                                    NumberFormat{DecimalMark::Comma, Thousands::Blank},
                                    NumberFormat{DecimalMark::Point, Thousands::Apostrophe}}) {
    std::string why;
    const auto plain = PlainNumberText(text, format, why);
    if (plain && !plain->empty()) return true;
  }
  return false;
}

// A row of data: a date in one cell and a number in another.
bool IsDataRow(const platform::CsvRow& row) {
  int dateAt = -1;
  for (std::size_t i = 0; i < row.fields.size() && dateAt < 0; ++i)
    if (IsDateInSomeFormat(row.fields[i])) dateAt = static_cast<int>(i);
  if (dateAt < 0) return false;
  for (std::size_t i = 0; i < row.fields.size(); ++i)
    if (static_cast<int>(i) != dateAt && !IsDateInSomeFormat(row.fields[i]) &&
        LooksNumeric(row.fields[i]))
      return true;
  return false;
}

// What a column's cells hold.
struct Content {
  bool dates = false;    // every cell that is not empty is a date
  bool numbers = false;  // every cell that is not empty or no value is a number
  bool text = false;     // some cell is neither
};

// The rows of data under the table's start, at most kContentRows of them.
std::vector<const platform::CsvRow*> DataRows(const std::vector<platform::CsvRow>& rows,
                                              const TableStart& start, std::size_t most) {
  std::vector<const platform::CsvRow*> data;
  for (std::size_t i = start.firstRow + (start.header ? 1 : 0);
       i < rows.size() && data.size() < most; ++i)
    if (IsDataRow(rows[i])) data.push_back(&rows[i]);
  return data;
}

Content ContentOf(const std::vector<const platform::CsvRow*>& data, int column,
                  const NumberFormat& numbers) {
  bool anyDate = false, allDates = true, anyNumber = false, allNumbers = true;
  bool any = false;
  for (const platform::CsvRow* row : data) {
    const std::string* cell = CellOf(*row, column);
    if (cell == nullptr || TrimmedCell(*cell).empty()) continue;
    any = true;
    const bool date = IsDateInSomeFormat(*cell);
    anyDate = anyDate || date;
    allDates = allDates && date;
    if (IsNoValue(*cell)) continue;
    std::string why;
    const auto plain = PlainNumberText(*cell, numbers, why);
    const bool number = !date && plain && !plain->empty();
    anyNumber = anyNumber || number;
    allNumbers = allNumbers && number;
  }
  Content content;
  content.dates = any && anyDate && allDates;
  content.numbers = anyNumber && allNumbers;
  content.text = any && !content.dates && !content.numbers;
  return content;
}

// Header words per role, tried in order; the first a name contains gives
// its rank (lower is better), kNotThis says the column is none of the role's
// whatever else it contains. Short words match only a whole name.
constexpr int kNotThis = 99;
struct Word {
  std::string_view text;
  int rank;
  bool whole = false;
};
using Words = std::vector<Word>;

const Words& DateWords() {
  static const Words words = {
      {"settle", 6},       {"valuta", 6},      {"vypo\xC5\x99\xC3\xA1" "d\xC3\xA1n\xC3\xAD", 6},
      {"vysporiadan", 6},  {"rozliczeni", 6},  {"\xC3\xA9rt\xC3\xA9knap", 6},
      {"teljes\xC3\xADt\xC3\xA9s", 6},      {"maksup\xC3\xA4iv\xC3\xA4", 6},
      {"tapahtumap\xC3\xA4iv\xC3\xA4", 0}, {"transakcj", 0},   {"obchod", 0},
      {"k\xC3\xB6t\xC3\xA9s", 0},          {"wycen", 1},
      {"\xCE\xB4\xCE\xB9\xCE\xB1\xCE\xBA\xCE\xB1\xCE\xBD\xCE\xBF\xCE\xBD\xCE\xB9\xCF\x83\xCE\xBC", 6},  // διακανονισμ(ός)
      {"val\xC3\xB6r", 6},
      {"\xCF\x83\xCF\x85\xCE\xBD\xCE\xB1\xCE\xBB\xCE\xBB\xCE\xB1\xCE\xB3", 0},  // συναλλαγ(ή)
      {"i\xC5\x9Flem tarihi", 0},
      {"\xCE\xB1\xCF\x80\xCE\xBF\xCF\x84\xCE\xAF\xCE\xBC\xCE\xB7\xCF\x83", 1},  // αποτίμησ(η)
      {"\xCE\xB1\xCF\x80\xCE\xBF\xCF\x84\xCE\xB9\xCE\xBC\xCE\xB7\xCF\x83", 1},      {"value date", 6},  {"wertstellung", 6},
      {"valeur", 6},       {"valutadatum", 6}, {"fecha valor", 6}, {"data valor", 6},
      {"liquidação", 6},   {"liquidacao", 6},  {"liquidación", 6}, {"regolamento", 6},
      {"operación", 0},    {"operacion", 0},   {"operazione", 0},  {"operação", 0},
      {"likviddag", 6},    {"oppgjør", 6},     {"valør", 6},       {"arvopäivä", 6},
      {"bokföring", 3},    {"bokføring", 3},   {"bogføring", 3},   {"kirjaus", 3},
      {"contratación", 0}, {"negociação", 0},  {"trade", 0},       {"run date", 0},
      {"handelsdag", 0},   {"handelsdato", 0}, {"affärsdag", 0},   {"kauppapäivä", 0},
      {"transaction", 0},  {"handelstag", 0},  {"schlusstag", 0},  {"opération", 0},
      {"transactie", 0},   {"date", 2},        {"datum", 2},       {"fecha", 2},
      {"data", 2},         {"dato", 2},        {"päivämäärä", 2},  {"pvm", 2, true},
      {"d\xC3\xA1tum", 2},
      {"\xCE\xB7\xCE\xBC\xCE\xB5\xCF\x81\xCE\xBF\xCE\xBC\xCE\xB7\xCE\xBD", 2},  // ημερομην(ία)
      {"tarih", 2},
      {"buchung", 3},      {"tag", 4, true},   {"day", 4, true},
  };
  return words;
}
const Words& NavWords() {
  static const Words words = {
      {"kurswert", kNotThis},
      {"anteilwert", 0},
      {"anteilswert", 0},
      {"inventarwert", 0},
      {"wert", kNotThis},
      {"valeur de la part", 0},
      {"valeur de part", 0},
      {"intrinsieke waarde", 0},
      {"warto\xC5\x9B\xC4\x87 jednostki", 0},
      {"wartosc jednostki", 0},
      {"cena jednostki", 0},
      {"hodnota pod\xC3\xAD", 0},
      {"hodnota podi", 0},
      {"osuuden arvo", 0},
      {"arvo per osuus", 0},
      {"nett\xC3\xB3 eszk\xC3\xB6z\xC3\xA9rt\xC3\xA9k", 0},
      {"\xCF\x84\xCE\xB9\xCE\xBC", 1},  // τιμ(ή)
      {"fiyat", 1},
      {"pay de\xC4\x9F" "eri", 0},
      {"cuota", 0},
      {"amount", kNotThis},
      {"cotas", kNotThis},
      {"importe", kNotThis},
      {"importo", kNotThis},
      {"controvalore", kNotThis},
      {"ausgabe", 6},
      {"issue", 6},
      {"offer", 6},
      {"adj", 5},
      {"rücknahme", 0},
      {"ruecknahme", 0},
      {"redemption", 0},
      {"nav", 0},
      {"net asset", 0},
      {"unit value", 0},
      {"value per unit", 0},
      {"value per share", 0},
      {"unit price", 1},
      {"unit cost", 1},
      {"price per unit", 1},
      {"price per share", 1},
      {"cost per unit", 1},
      {"cost per share", 1},
      {"liquidative", 0},
      {"liquidativo", 0},
      {"quota", 0},
      {"cota", 0},
      {"participación", 1},
      {"precio", 1},
      {"prezzo", 1},
      {"preço", 1},
      {"preco", 1},
      {"bid", 1},
      {"price", 1},
      {"preis", 1},
      {"kurs", 1},
      {"kurz", 1},
      {"hinta", 1},
      {"cena", 1},
      {"\xC3\xA1rfolyam", 1},
      {"egys\xC3\xA9g\xC3\xA1r", 1},
      {"prix", 1},
      {"koers", 1},
      {"cours", 1},
      {"close", 1},
      {"schluss", 2},
      {"vl", 2, true},
  };
  return words;
}
const Words& TypeWords() {
  static const Words words = {
      {"type", 0},        {"action", 0},       {"activity", 0},
      {"buchungsart", 0}, {"umsatzart", 0},    {"geschäftsart", 0},
      {"vorgang", 0},     {"soort", 0},        {"art", 0, true},
      {"typ", 0},         {"tyyppi", 0},       {"laji", 0, true},
      {"t\xC3\xADpus", 0},   {"rodzaj", 0},       {"druh", 0},
      {"tranzakci\xC3\xB3", 1}, {"operacja", 1},   {"megnevez\xC3\xA9s", 3},
      {"popis", 3},       {"opis", 3},
      {"\xCE\xB5\xCE\xAF\xCE\xB4\xCE\xBF", 0},  // είδο(ς)
      {"\xCE\xB5\xCE\xB9\xCE\xB4\xCE\xBF", 0},
      {"\xCF\x84\xCF\x8D\xCF\x80\xCE\xBF", 0},  // τύπο(ς)
      {"\xCF\x84\xCF\x85\xCF\x80\xCE\xBF", 0},
      {"\xCE\xBA\xCE\xAF\xCE\xBD\xCE\xB7\xCF\x83", 1},  // κίνησ(η)
      {"\xCE\xBA\xCE\xB9\xCE\xBD\xCE\xB7\xCF\x83", 1},
      {"t\xC3\xBCr\xC3\xBC", 0},
      {"i\xC5\x9Flem", 1},
      {"händelse", 1},    {"tapahtuma", 1},    {"tipo de cambio", kNotThis},
      {"tipo", 0},        {"causale", 0},      {"movimiento", 1},
      {"movimento", 1},   {"operación", 1},    {"operazione", 1},
      {"operação", 1},    {"concepto", 3},     {"descripción", 3},
      {"descrizione", 3}, {"descrição", 3},    {"transaction", 1},
      {"opération", 1},   {"operation", 1},    {"description", 3},
      {"libellé", 3},     {"omschrijving", 3}, {"buchungstext", 3},
      {"beskrivning", 3}, {"beskrivelse", 3},  {"kuvaus", 3},
      {"tekst", 3, true}, {"text", 3, true},
  };
  return words;
}
const Words& DollarsWords() {
  static const Words words = {
      {"price", kNotThis},
      {"preis", kNotThis},
      {"prix", kNotThis},
      {"precio", kNotThis},
      {"prezzo", kNotThis},
      {"preço", kNotThis},
      {"preco", kNotThis},
      {"liquidativ", kNotThis},
      {"quota", kNotThis},
      {"cota", kNotThis},
      {"participación", kNotThis},
      {"anteilwert", kNotThis},
      {"anteilswert", kNotThis},
      {"inventarwert", kNotThis},
      {"valeur de la part", kNotThis},
      {"valeur de part", kNotThis},
      {"intrinsieke waarde", kNotThis},
      {"jednostki", kNotThis},
      {"hodnota pod\xC3\xAD", kNotThis},
      {"hodnota podi", kNotThis},
      {"osuuden arvo", kNotThis},
      {"arvo per", kNotThis},
      {"cena", kNotThis},
      {"hinta", kNotThis},
      {"\xC3\xA1rfolyam", kNotThis},
      {"eszk\xC3\xB6z\xC3\xA9rt\xC3\xA9k", kNotThis},
      {"\xCF\x84\xCE\xB9\xCE\xBC", kNotThis},  // τιμ(ή)
      {"\xCF\x80\xCE\xBF\xCF\x83\xCF\x8C\xCF\x84\xCE\xB7\xCF\x84", kNotThis},  // ποσότητ(α)
      {"\xCF\x80\xCE\xBF\xCF\x83\xCE\xBF\xCF\x84\xCE\xB7\xCF\x84", kNotThis},
      {"fiyat", kNotThis},
      {"cuota", kNotThis},
      {"\xCF\x80\xCE\xBF\xCF\x83\xCF\x8C", 0},  // ποσό
      {"\xCF\x80\xCE\xBF\xCF\x83\xCE\xBF", 0},
      {"tutar", 0},
      {"monto", 0},
      {"importe", 0},
      {"importo", 0},
      {"amount", 0},
      {"dollars", 0},
      {"betrag", 0},
      {"montant", 0},
      {"bedrag", 0},
      {"belopp", 0},
      {"beløb", 0},
      {"beløp", 0},
      {"summa", 0},
      {"suma", 0},
      {"kwota", 0},
      {"\xC4\x8D\xC3\xA1stka", 0},
      {"castka", 0},
      {"\xC3\xB6sszeg", 0},
      {"objem", 1},
      {"kurswert", 1},
      {"total", 2},
      {"value", 2},
      {"wert", 2},
      {"valeur", 3},
      {"arvo", 3},
      {"warto\xC5\x9B\xC4\x87", 3},
      {"wartosc", 3},
      {"hodnota", 3},
      {"\xC3\xA9rt\xC3\xA9k", 3},
      {"valor", 3},
      {"net", 3},
      {"trans", 4, true},
  };
  return words;
}
const Words& SharesWords() {
  static const Words words = {
      {"price", kNotThis},
      {"preis", kNotThis},
      {"prix", kNotThis},
      {"precio", kNotThis},
      {"prezzo", kNotThis},
      {"preço", kNotThis},
      {"preco", kNotThis},
      {"valor", kNotThis},
      {"hodnota", kNotThis},
      {"cena", kNotThis},
      {"warto\xC5\x9B\xC4\x87", kNotThis},
      {"wartosc", kNotThis},
      {"hinta", kNotThis},
      {"\xC3\xA1rfolyam", kNotThis},
      {"\xCF\x84\xCE\xB9\xCE\xBC", kNotThis},  // τιμ(ή)
      {"fiyat", kNotThis},
      {"de\xC4\x9F" "er", kNotThis},
      {"\xCE\xBC\xCE\xB5\xCF\x81\xCE\xAF\xCE\xB4\xCE\xB9", 0},  // μερίδι(α)
      {"\xCE\xBC\xCE\xB5\xCF\x81\xCE\xB9\xCE\xB4", 0},
      {"\xCF\x80\xCE\xBF\xCF\x83\xCF\x8C\xCF\x84\xCE\xB7\xCF\x84", 0},  // ποσότητ(α)
      {"\xCF\x80\xCE\xBF\xCF\x83\xCE\xBF\xCF\x84\xCE\xB7\xCF\x84", 0},
      {"adet", 0},
      {"adedi", 0},
      {"cuotas", 0},
      {"kappalem\xC3\xA4\xC3\xA4r\xC3\xA4", 0},
      {"kappaleet", 0},
      {"kappaletta", 0},
      {"jednostek", 0},
      {"jednostki", 0},
      {"po\xC4\x8D" "et", 0},
      {"pod\xC3\xADlov\xC3\xA9 listy", 0},
      {"podielov", 0},
      {"podiely", 0},
      {"ks", 0, true},
      {"darabsz\xC3\xA1m", 0},
      {"darab", 0},
      {"mennyis\xC3\xA9g", 0},
      {"befektet\xC3\xA9si jegy", 0},
      {"participaciones", 0},
      {"numero quote", 0},
      {"n. quote", 0},
      {"quote", 0, true},
      {"unidades", 0},
      {"cotas", 0},
      {"cantidad", 0},
      {"quantità", 0},
      {"quantidade", 0},
      {"títulos", 1},
      {"shares", 0},
      {"units", 0},
      {"quantity", 0},
      {"qty", 0},
      {"anteile", 0},
      {"stück", 0},
      {"stueck", 0},
      {"quantité", 0},
      {"aantal", 0},
      {"stuks", 0},
      {"unit cost", kNotThis},
      {"cost per", kNotThis},
      {"antal", 0},
      {"andelar", 0},
      {"andele", 0},
      {"osuudet", 0},
      {"osuuksia", 0},
      {"kpl", 0, true},
      {"menge", 0},
      {"participaties", 0},
      {"participations", 0},
      {"parts", 1},
      {"share", 1},
      {"unit", 1},
      {"nombre", 2},
  };
  return words;
}

int RankOf(const Words& words, const std::string& name) {
  if (name.empty()) return kNotThis;
  for (const Word& w : words) {
    if (w.whole ? name == w.text : name.find(w.text) != std::string::npos) return w.rank;
  }
  return kNotThis;
}

bool Used(const ColumnMap& map, int column) {
  return map.date == column || map.nav == column || map.type == column || map.dollars == column ||
         map.shares == column;
}

// Whether most cells of a text column read as types.
bool HoldsTypes(const std::vector<const platform::CsvRow*>& data, int column) {
  std::size_t typed = 0, all = 0;
  for (const platform::CsvRow* row : data) {
    const std::string* cell = CellOf(*row, column);
    if (cell == nullptr || TrimmedCell(*cell).empty()) continue;
    ++all;
    if (GuessTypeChoice(*cell)) ++typed;
  }
  return all > 0 && typed * 2 > all;
}

}  // namespace

bool IsNoValue(std::string_view cell) {
  const std::string lower = LowerCell(cell);
  return lower == "null" || lower == "-" || lower == "--" || lower == "n/a" || lower == "na" ||
         lower == "nan" || lower == "#n/a" || lower == "none";
}

char GuessSeparator(const std::string& path) {
  char best = ',';
  std::size_t bestRows = 0;
  for (char separator : {'\t', ';', ','}) {
    const auto read = platform::ReadCsvFile(path, separator, kSeparatorRows);
    if (read.problem != platform::CsvProblem::None && read.problem != platform::CsvProblem::NotUtf8)
      continue;
    std::map<std::size_t, std::size_t> widths;
    for (const auto& row : read.rows)
      if (row.fields.size() >= 2) ++widths[row.fields.size()];
    std::size_t most = 0;
    for (const auto& [width, count] : widths) most = std::max(most, count);
    if (most > bestRows) {
      best = separator;
      bestRows = most;
    }
  }
  return best;
}

TableStart FindTableStart(const std::vector<platform::CsvRow>& rows) {
  // A run: the row and at least one more of the next few read as data (a
  // row of "null" prices may lie between), or the file's only row of data.
  constexpr std::size_t kRunRows = 4;
  std::vector<bool> data(rows.size());
  std::size_t dataRows = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) dataRows += (data[i] = IsDataRow(rows[i])) ? 1 : 0;
  for (std::size_t d = 0; d < rows.size(); ++d) {
    if (!data[d]) continue;
    bool run = dataRows == 1;
    for (std::size_t i = d + 1; i < rows.size() && i <= d + kRunRows && !run; ++i) run = data[i];
    if (!run) continue;
    if (d > 0 && !data[d - 1]) return {d - 1, true};
    return {d, false};
  }
  // No run of data: a first row none of whose fields is a date names the columns.
  TableStart start{0, !rows.empty()};
  if (!rows.empty())
    for (const std::string& field : rows.front().fields)
      start.header = start.header && !IsDateInSomeFormat(field);
  return start;
}

ColumnMap GuessColumns(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                       ImportKind kind, const NumberFormat& numbers) {
  const bool transactions = kind == ImportKind::Transactions;
  const auto data = DataRows(rows, start, kContentRows);
  std::size_t width = 0;
  for (const platform::CsvRow* row : data) width = std::max(width, row->fields.size());
  if (data.empty() && start.firstRow < rows.size()) width = rows[start.firstRow].fields.size();

  std::vector<std::string> names(width);
  if (start.header && start.firstRow < rows.size()) {
    const auto& header = rows[start.firstRow].fields;
    for (std::size_t c = 0; c < width && c < header.size(); ++c) names[c] = LowerCell(header[c]);
  }
  std::vector<Content> contents;
  for (std::size_t c = 0; c < width; ++c)
    contents.push_back(data.empty() ? Content{true, true, true}
                                    : ContentOf(data, static_cast<int>(c), numbers));

  ColumnMap map{kNoColumn, kNoColumn, kNoColumn, kNoColumn, kNoColumn};
  struct Role {
    int ColumnMap::*column;
    const Words* words;
    bool Content::*fits;
  };
  std::vector<Role> roles = {{&ColumnMap::date, &DateWords(), &Content::dates}};
  if (transactions) roles.push_back({&ColumnMap::type, &TypeWords(), &Content::text});
  roles.push_back({&ColumnMap::shares, &SharesWords(), &Content::numbers});
  roles.push_back({&ColumnMap::nav, &NavWords(), &Content::numbers});
  roles.push_back({&ColumnMap::dollars, &DollarsWords(), &Content::numbers});
  if (!transactions) roles = {roles.front(), roles[2]};

  // By the header's words first, each role taking its best-ranked column.
  for (const Role& role : roles) {
    int best = kNoColumn, bestRank = kNotThis;
    for (std::size_t c = 0; c < width; ++c) {
      const int column = static_cast<int>(c);
      if (Used(map, column) || !(contents[c].*role.fits)) continue;
      const int rank = RankOf(*role.words, names[c]);
      if (rank < bestRank) {
        best = column;
        bestRank = rank;
      }
    }
    map.*role.column = best;
  }
  // Then the roles no word names, in the registry's order, from the columns
  // left whose cells fit them and whose name is not of another role's.
  auto named = [&](std::size_t c) {
    for (const Role& role : roles)
      if (RankOf(*role.words, names[c]) < kNotThis) return true;
    return false;
  };
  std::vector<Role> order = {roles.front()};
  if (transactions) {
    order.push_back(roles[1]);
    order.push_back({&ColumnMap::dollars, &DollarsWords(), &Content::numbers});
    order.push_back({&ColumnMap::nav, &NavWords(), &Content::numbers});
    // A shares column by place only where a header names none of the
    // columns: else shares left unnamed are computed.
    if (!start.header) order.push_back({&ColumnMap::shares, &SharesWords(), &Content::numbers});
  } else {
    order.push_back({&ColumnMap::nav, &NavWords(), &Content::numbers});
  }
  for (const Role& role : order) {
    if (map.*role.column != kNoColumn) continue;
    // A NAV history's NAV by place only where one column can be it: of two
    // columns of numbers no word names, either may be the price (a count of
    // shares, a value, another price), and the user chooses.
    if (!transactions && role.column == &ColumnMap::nav) {
      std::size_t candidates = 0;
      for (std::size_t c = 0; c < width; ++c)
        if (!Used(map, static_cast<int>(c)) && !named(c) && contents[c].numbers) ++candidates;
      if (candidates > 1) continue;
    }
    for (std::size_t c = 0; c < width; ++c) {
      const int column = static_cast<int>(c);
      if (Used(map, column) || named(c) || !(contents[c].*role.fits)) continue;
      if (role.column == &ColumnMap::type && !HoldsTypes(data, column)) continue;
      map.*role.column = column;
      break;
    }
  }
  return map;
}

ImportKind GuessKind(const std::vector<platform::CsvRow>& rows, const TableStart& start) {
  if (rows.empty() || start.firstRow >= rows.size()) return ImportKind::NavHistory;
  if (start.header) {
    for (const std::string& field : rows[start.firstRow].fields) {
      const std::string name = LowerCell(field);
      if (RankOf(TypeWords(), name) < 2) return ImportKind::Transactions;
    }
  }
  const auto data = DataRows(rows, start, kContentRows);
  std::size_t width = 0;
  for (const platform::CsvRow* row : data) width = std::max(width, row->fields.size());
  for (std::size_t c = 0; c < width; ++c) {
    const int column = static_cast<int>(c);
    const Content content = ContentOf(data, column, {DecimalMark::Point, Thousands::Comma});
    if (content.text && HoldsTypes(data, column)) return ImportKind::Transactions;
  }
  return ImportKind::NavHistory;
}

std::vector<std::string> DateCells(const std::vector<platform::CsvRow>& rows,
                                   const TableStart& start, int column) {
  std::vector<std::string> cells;
  if (column < 0) return cells;
  for (std::size_t i = start.firstRow + (start.header ? 1 : 0); i < rows.size(); ++i) {
    const std::string* cell = CellOf(rows[i], column);
    if (cell != nullptr && IsDateInSomeFormat(*cell)) cells.push_back(*cell);
  }
  return cells;
}

ImportSettings GuessSettings(const std::vector<platform::CsvRow>& rows, char separator,
                             ImportKind kind) {
  ImportSettings settings;
  settings.kind = kind;
  settings.separator = separator;
  const TableStart start = FindTableStart(rows);
  settings.header = start.header;
  settings.firstRow = start.firstRow;

  // The numbers' form from the cells that look like numbers, the dates'
  // from every date of the date column.
  std::vector<std::string> numbers;
  const auto data = DataRows(rows, start, kContentRows);
  for (const platform::CsvRow* row : data)
    for (const std::string& field : row->fields)
      if (!IsDateInSomeFormat(field) && LooksNumeric(field)) numbers.push_back(field);
  settings.numbers = GuessNumberFormat(numbers, separator);
  settings.columns = GuessColumns(rows, start, kind, settings.numbers);
  const auto forms = DateFormsOfFile(rows, start, settings.columns.date, settings.numbers);
  settings.dates = forms.forms.size() == 1
                       ? forms.forms.front()
                       : GuessDateFormat(DateCells(rows, start, settings.columns.date));
  return settings;
}
