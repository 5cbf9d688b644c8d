#include "exchange/import_guess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <array>
#include <map>
#include <string_view>

#include "exchange/cell_text.h"
#include "exchange/date_evidence.h"
#include "exchange/regional_header_words.h"
#include "exchange/script_header_words.h"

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
constexpr int kNotThis = kNotThisRole;
using Word = HeaderWord;
using Words = HeaderWords;

// The words of other regions and scripts first, then the list.
Words Joined(const Words& regional, const Words& first, std::initializer_list<Word> then) {
  Words words = regional;
  words.insert(words.end(), first.begin(), first.end());
  words.insert(words.end(), then.begin(), then.end());
  return words;
}

const Words& DateWords() {
  static const Words words = Joined(RegionalDateWords(), ScriptDateWords(), {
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
  });
  return words;
}
const Words& NavWords() {
  static const Words words = Joined(RegionalNavWords(), ScriptNavWords(), {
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
  });
  return words;
}
const Words& TypeWords() {
  static const Words words = Joined(RegionalTypeWords(), ScriptTypeWords(), {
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
  });
  return words;
}
const Words& DollarsWords() {
  static const Words words = Joined(RegionalDollarsWords(), ScriptDollarsWords(), {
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
  });
  return words;
}
const Words& SharesWords() {
  static const Words words = Joined(RegionalSharesWords(), ScriptSharesWords(), {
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
  });
  return words;
}

// Greek small letters without their accents, and the final sigma as the
// other: headers in capitals drop the accents ("ΤΙΜΗ ΕΞΑΓΟΡΑΣ"), and a word
// then ends in σ. Text without Greek letters is returned as it is.
std::string FoldedGreek(std::string_view text) {
  if (text.find('\xCE') == std::string_view::npos && text.find('\xCF') == std::string_view::npos)
    return std::string(text);
  struct Fold {
    const char* from;
    const char* to;
  };
  static constexpr Fold kFolds[] = {
      {"\xCE\xAC", "\xCE\xB1"}, {"\xCE\xAD", "\xCE\xB5"}, {"\xCE\xAE", "\xCE\xB7"},
      {"\xCE\xAF", "\xCE\xB9"}, {"\xCE\x90", "\xCE\xB9"}, {"\xCF\x8C", "\xCE\xBF"},
      {"\xCF\x8D", "\xCF\x85"}, {"\xCF\x8E", "\xCF\x89"}, {"\xCF\x8A", "\xCE\xB9"},
      {"\xCF\x8B", "\xCF\x85"}, {"\xCE\xB0", "\xCF\x85"}, {"\xCF\x82", "\xCF\x83"},
  };  // ά έ ή ί ΐ ό ύ ώ ϊ ϋ ΰ ς
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool done = false;
    for (const Fold& f : kFolds) {
      if (i + 1 < text.size() && text[i] == f.from[0] && text[i + 1] == f.from[1]) {
        folded += f.to;
        ++i;
        done = true;
        break;
      }
    }
    if (!done) folded += text[i];
  }
  return folded;
}

int RankOf(const Words& words, const std::string& lowerName) {
  if (lowerName.empty()) return kNotThis;
  const std::string name = FoldedGreek(lowerName);
  // A blank after the name: a word written with a blank after it matches
  // at the name's end too ("/unit " in "Value/Unit", not in "Shares/Units").
  const std::string padded = name + " ";
  for (const Word& w : words) {
    const std::string word = FoldedGreek(w.text);
    if (w.whole ? name == word : padded.find(word) != std::string::npos) return w.rank;
  }
  return kNotThis;
}

bool Used(const ColumnMap& map, int column) {
  return map.date == column || map.nav == column || map.type == column || map.dollars == column ||
         map.shares == column || map.credit == column;
}

// The side of an amount a column's name says: -1 for a debit (money paid
// out of the account), +1 for a credit (money paid in), 0 for neither.
int AmountSideOf(const std::string& lowerName) {
  static constexpr std::string_view kDebits[] = {
      "debit",      "d\xC3\xA9" "bit", "d\xC3\xA9" "bito", "debito", "paid out", "money out",
      "soll",       "af",           "withdrawals", "cargo",    "dare",     "belastung",
      "outflow",    "out"};
  static constexpr std::string_view kCredits[] = {
      "credit",     "cr\xC3\xA9" "dit", "cr\xC3\xA9" "dito", "credito", "paid in", "money in",
      "haben",      "bij",          "deposits",    "abono",    "avere",    "gutschrift",
      "inflow",     "in"};
  // The word alone, or followed by a currency or a note: "Debit (£)".
  auto names = [&lowerName](std::string_view word) {
    if (lowerName.rfind(word, 0) != 0) return false;
    const std::string_view rest = std::string_view(lowerName).substr(word.size());
    return rest.empty() || rest[0] == ' ' || rest[0] == '(';
  };
  for (std::string_view w : kDebits)
    if (names(w)) return -1;
  for (std::string_view w : kCredits)
    if (names(w)) return 1;
  return 0;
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

// Whether most of the type cells of the rows that move shares read as
// types: a column of descriptions ("Lindsell Asia Growth Acc") that only
// names its cash rows' kind is no column of types.
bool TypesWhereSharesMove(const std::vector<const platform::CsvRow*>& data, int type,
                          int shares, const NumberFormat& numbers) {
  std::size_t typed = 0, all = 0;
  for (const platform::CsvRow* row : data) {
    const std::string* cell = CellOf(*row, type);
    const std::string* count = CellOf(*row, shares);
    if (cell == nullptr || count == nullptr || TrimmedCell(*cell).empty()) continue;
    std::string why;
    const auto plain = PlainNumberText(*count, numbers, why);
    if (!plain || plain->empty() || plain->find_first_of("123456789") == std::string::npos)
      continue;
    ++all;
    if (GuessTypeChoice(*cell)) ++typed;
  }
  return all == 0 || typed * 2 > all;
}

// Whether rows give negative units or amounts, or an amount without units
// (a row of cash): what trades do and a file of prices never does.
bool MovesBothWays(const std::vector<const platform::CsvRow*>& data, int units, int amount) {
  auto value = [](const std::string* cell, double& number) {
    if (cell == nullptr || IsNoValue(*cell)) return false;
    for (const NumberFormat format : {NumberFormat{DecimalMark::Point, Thousands::Comma},
                                      NumberFormat{DecimalMark::Comma, Thousands::Point}}) {
      std::string why;
      const auto plain = PlainNumberText(*cell, format, why);
      if (plain && !plain->empty()) {
        number = std::strtod(plain->c_str(), nullptr);
        return true;
      }
    }
    return false;
  };
  for (const platform::CsvRow* row : data) {
    double u = 0, a = 0;
    const bool hasUnits = value(CellOf(*row, units), u);
    const bool hasAmount = value(CellOf(*row, amount), a);
    if ((hasUnits && u < 0) || (hasAmount && a < 0) || (hasAmount && a != 0 && !hasUnits))
      return true;
  }
  return false;
}

// Whether a text column holds few words, some repeated, as a column of
// types does: two to a dozen distinct texts, fewer than half the cells.
// Codes (ISINs, currencies, tickers: capitals and digits without a blank)
// and texts with digits (fund names with their years) are no types.
bool HoldsFewRepeatedWords(const std::vector<const platform::CsvRow*>& data, int column) {
  std::map<std::string, std::size_t> counts;
  std::size_t cells = 0;
  for (const platform::CsvRow* row : data) {
    const std::string* cell = CellOf(*row, column);
    if (cell == nullptr) continue;
    const std::string_view text = TrimmedCell(*cell);
    if (text.empty()) continue;
    if (text.find_first_of("0123456789") != std::string_view::npos) return false;
    if (text.find(' ') == std::string_view::npos &&
        text.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos)
      return false;
    ++cells;
    ++counts[LowerCell(text)];
  }
  return counts.size() >= 2 && counts.size() <= 12 && counts.size() * 2 <= cells;
}

// Digits after the decimal point of a plain number text.
int DecimalsOf(const std::string& plain) {
  const std::size_t point = plain.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(plain.size() - point - 1);
}

// Whether every row that gives an amount, a price and a count in the column
// has the count within rounding of the amount over the price (each figure
// rounded to the places it is written with): the file's own units, under a
// name no list holds ("Cuotapartes").
bool UnitsFitAmountOverPrice(const std::vector<const platform::CsvRow*>& data, int column,
                             int amount, int price, const NumberFormat& numbers) {
  std::size_t shown = 0;
  for (const platform::CsvRow* row : data) {
    const std::string* a = CellOf(*row, amount);
    const std::string* p = CellOf(*row, price);
    const std::string* u = CellOf(*row, column);
    if (a == nullptr || p == nullptr || u == nullptr) continue;
    std::string why;
    const auto at = PlainNumberText(*a, numbers, why);
    const auto pt = PlainNumberText(*p, numbers, why);
    const auto ut = PlainNumberText(*u, numbers, why);
    if (!at || !pt || !ut) return false;
    if (at->empty() || pt->empty() || ut->empty()) continue;
    const double av = std::abs(std::strtod(at->c_str(), nullptr));
    const double pv = std::abs(std::strtod(pt->c_str(), nullptr));
    const double uv = std::abs(std::strtod(ut->c_str(), nullptr));
    if (av == 0 || pv == 0) continue;
    const double bound = 0.5 * std::pow(10.0, -DecimalsOf(*ut)) * pv +
                         0.5 * std::pow(10.0, -DecimalsOf(*pt)) * uv +
                         0.5 * std::pow(10.0, -DecimalsOf(*at));
    if (std::abs(uv * pv - av) > bound * 1.5 + 1e-9) return false;
    ++shown;
  }
  return shown > 0;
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

bool NamesABalance(const std::string& cell) {
  static constexpr std::string_view kPhrases[] = {
      "brought forward",  "carried forward",  "opening balance", "closing balance",
      "beginning balance", "ending balance",  "ending unit balance", "balance b/f",
      "balance c/f",      "saldo inicial",    "saldo final",     "saldo anterior",
      "saldo iniziale",   "saldo finale",     "anfangsbestand",  "endbestand",
      "anfangssaldo",     "endsaldo",         "solde initial",   "solde final",
      "solde de d\xC3\xA9" "part", "beginsaldo", "eindsaldo",  "sold ini\xC8\x9Bial",
      "sold initial",     "sold final",       "algsaldo",        "l\xC3\xB5ppsaldo",
      "saldo awal",       "saldo akhir",
  };
  const std::string lower = LowerCell(cell);
  for (std::string_view p : kPhrases)
    if (lower.find(p) != std::string::npos) return true;
  return false;
}

bool IsBalanceRow(const platform::CsvRow& row) {
  bool phrase = false;
  for (const std::string& field : row.fields) {
    if (IsDateInSomeFormat(field)) return false;
    phrase = phrase || NamesABalance(field);
  }
  return phrase;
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
    if (d > 0 && !data[d - 1]) {
      // The header is the nearest row above the data that is no balance.
      std::size_t header = d - 1;
      while (header > 0 && IsBalanceRow(rows[header])) --header;
      return {header, true};
    }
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

  ColumnMap map{kNoColumn, kNoColumn, kNoColumn, kNoColumn, kNoColumn, kNoColumn};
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
      // A change or a percentage is never a price, whatever else it names.
      if (role.column == &ColumnMap::nav && NamesAChange(names[c])) continue;
      const int rank = RankOf(*role.words, names[c]);
      if (rank < bestRank) {
        best = column;
        bestRank = rank;
      }
    }
    map.*role.column = best;
  }
  // An amount in two columns, its debit and its credit side, where no
  // column is named the amount.
  if (transactions && map.dollars == kNoColumn) {
    int debit = kNoColumn, credit = kNoColumn;
    for (std::size_t c = 0; c < width; ++c) {
      const int column = static_cast<int>(c);
      if (Used(map, column) || contents[c].text || contents[c].dates) continue;
      const int side = AmountSideOf(names[c]);
      if (side < 0 && debit == kNoColumn) debit = column;
      if (side > 0 && credit == kNoColumn) credit = column;
    }
    if (debit != kNoColumn && credit != kNoColumn) {
      map.dollars = debit;
      map.credit = credit;
    }
  }
  // Then the roles no word names, in the registry's order, from the columns
  // left whose cells fit them and whose name is not of another role's.
  // Named for any role, of this kind of file or the other: an amount in a
  // file of prices is no price for having no price's name. A column of
  // changes is taken by its place for no role.
  auto named = [&](std::size_t c) {
    if (NamesAChange(names[c])) return true;
    for (const Words* words :
         {&DateWords(), &NavWords(), &TypeWords(), &DollarsWords(), &SharesWords()})
      if (RankOf(*words, names[c]) < kNotThis) return true;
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
    // A column named for the role whose cells do not fit it: another
    // column is not taken by its place instead (the user chooses).
    bool namedUnfit = false;
    for (std::size_t c = 0; c < width; ++c)
      namedUnfit = namedUnfit || (!Used(map, static_cast<int>(c)) &&
                                  RankOf(*role.words, names[c]) < kNotThis &&
                                  !(role.column == &ColumnMap::nav && NamesAChange(names[c])));
    if (namedUnfit) continue;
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
  // Units under a name no list holds: a column of numbers, named for no
  // other role, whose every cell is the row's amount over its price is
  // the units column, taken rather than the units computed.
  if (transactions && map.shares == kNoColumn && map.dollars != kNoColumn &&
      map.nav != kNoColumn) {
    for (std::size_t c = 0; c < width; ++c) {
      const int column = static_cast<int>(c);
      if (Used(map, column) || !contents[c].numbers || NamesAChange(names[c]) ||
          RankOf(DateWords(), names[c]) < kNotThis || RankOf(NavWords(), names[c]) < kNotThis ||
          RankOf(DollarsWords(), names[c]) < kNotThis)
        continue;
      if (UnitsFitAmountOverPrice(data, column, map.dollars, map.nav, numbers)) {
        map.shares = column;
        break;
      }
    }
  }
  // A column named only as a description, or found by its place, is the
  // type column where it names the trades: else a row's units tell.
  if (transactions && map.type != kNoColumn && map.shares != kNoColumn &&
      RankOf(TypeWords(), names[static_cast<std::size_t>(map.type)]) >= 3 &&
      !TypesWhereSharesMove(data, map.type, map.shares, numbers))
    map.type = kNoColumn;
  // Types in words no list holds: an unnamed column of few words, some
  // repeated, is the rows' kinds; the words it holds are asked about with
  // their line rather than the rows typed by their signs.
  if (transactions && map.type == kNoColumn) {
    for (std::size_t c = 0; c < width; ++c) {
      const int column = static_cast<int>(c);
      if (Used(map, column) || named(c) || !contents[c].text) continue;
      if (HoldsFewRepeatedWords(data, column)) {
        map.type = column;
        break;
      }
    }
  }
  return map;
}

// Whether most of the rows give the column a text: a column of the rows'
// types does, a price file's column naming the odd day's distribution
// ("Capital Gain") does not.
bool MostRowsFill(const std::vector<const platform::CsvRow*>& data, int column) {
  std::size_t filled = 0;
  for (const platform::CsvRow* row : data) {
    const std::string* cell = CellOf(*row, column);
    if (cell != nullptr && !TrimmedCell(*cell).empty()) ++filled;
  }
  return 2 * filled > data.size();
}

ImportKind GuessKind(const std::vector<platform::CsvRow>& rows, const TableStart& start) {
  if (rows.empty() || start.firstRow >= rows.size()) return ImportKind::NavHistory;
  if (start.header) {
    // A column named for the rows' types that most rows leave empty is no
    // column of types: a price file's "Distribution Type" beside the odd
    // day's distribution.
    const auto typed = DataRows(rows, start, kContentRows);
    const auto& names = rows[start.firstRow].fields;
    for (std::size_t c = 0; c < names.size(); ++c) {
      const std::string name = LowerCell(names[c]);
      if (RankOf(TypeWords(), name) < 2 && MostRowsFill(typed, static_cast<int>(c)))
        return ImportKind::Transactions;
    }
    // A header naming a count of units and an amount whose rows move money
    // or units both ways: trades, whatever names their kind (a platform's
    // Description, Quantity, Value). A price file's units outstanding and
    // net assets are never negative.
    const auto& header = rows[start.firstRow].fields;
    int units = kNoColumn, amount = kNoColumn;
    for (std::size_t c = 0; c < header.size(); ++c) {
      const std::string name = LowerCell(header[c]);
      if (units == kNoColumn && RankOf(SharesWords(), name) == 0) units = static_cast<int>(c);
      if (amount == kNoColumn && RankOf(DollarsWords(), name) <= 2) amount = static_cast<int>(c);
    }
    if (units != kNoColumn && amount != kNoColumn && units != amount &&
        MovesBothWays(DataRows(rows, start, kContentRows), units, amount))
      return ImportKind::Transactions;
  }
  const auto data = DataRows(rows, start, kContentRows);
  std::size_t width = 0;
  for (const platform::CsvRow* row : data) width = std::max(width, row->fields.size());
  for (std::size_t c = 0; c < width; ++c) {
    const int column = static_cast<int>(c);
    const Content content = ContentOf(data, column, {DecimalMark::Point, Thousands::Comma});
    if (content.text && HoldsTypes(data, column) && MostRowsFill(data, column))
      return ImportKind::Transactions;
  }
  // A column of few words, some repeated, beside the numbers: the kinds of
  // the rows, which a file of prices never gives.
  const std::vector<std::string> header =
      start.header ? rows[start.firstRow].fields : std::vector<std::string>();
  for (std::size_t c = 0; c < width; ++c) {
    const int column = static_cast<int>(c);
    const std::string name = c < header.size() ? LowerCell(header[c]) : std::string();
    if (RankOf(DateWords(), name) < kNotThis || RankOf(NavWords(), name) < kNotThis) continue;
    const Content content = ContentOf(data, column, {DecimalMark::Point, Thousands::Comma});
    if (content.text && HoldsFewRepeatedWords(data, column)) return ImportKind::Transactions;
  }
  return ImportKind::NavHistory;
}

std::string KindDoubt(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                      char separator) {
  if (GuessKind(rows, start) != ImportKind::NavHistory) return {};
  const auto data = DataRows(rows, start, kContentRows);
  std::size_t width = 0;
  for (const platform::CsvRow* row : data) width = std::max(width, row->fields.size());
  const bool header = start.header && start.firstRow < rows.size();
  const std::vector<std::string> names =
      header ? rows[start.firstRow].fields : std::vector<std::string>();
  auto nameOf = [&names](std::size_t c) {
    return c < names.size() ? LowerCell(names[c]) : std::string();
  };
  // Totals of a fund (its net assets, its units outstanding or in
  // circulation, its number of holders) fit a price times units too, and
  // are no trades.
  auto aTotal = [](const std::string& name) {
    static constexpr std::string_view kTotals[] = {
        "net asset",   "outstanding",  "total",        "fund size",   "aum",
        "circulation", "umlauf",       "circolazione", "circulación", "circulação",
        "gesamt",      "vermögen",     "actif net",    "patrimonio",  "patrimônio",
        "toplam",      "tedavül",      "kişi sayısı", "totaal", "totalt",
        "celkov",      "összes",       "łączn",        "razem",       "итого",
        "всего",       "合計",         "总",           "總",          "총",
        "純資産",      "순자산",       "активов",      "активів",     "holders",
        "investors",   "unitholders"};
    for (std::string_view w : kTotals)
      if (name.find(w) != std::string::npos) return true;
    return false;
  };
  const NumberFormat numbers = [&] {
    std::vector<std::string> cells;
    for (const platform::CsvRow* row : data)
      for (const std::string& field : row->fields)
        if (!IsDateInSomeFormat(field) && LooksNumeric(field)) cells.push_back(field);
    return GuessNumberFormat(cells, separator);
  }();
  std::vector<int> numeric;
  for (std::size_t c = 0; c < width; ++c) {
    const int column = static_cast<int>(c);
    const std::string name = nameOf(c);
    if (ContentOf(data, column, numbers).numbers && !NamesAChange(name) && !aTotal(name))
      numeric.push_back(column);
  }
  // A column of numbers of both signs that no name says is a change or a
  // price: what else moves both ways is money or units of trades.
  for (int column : numeric) {
    const std::string name = nameOf(static_cast<std::size_t>(column));
    if (RankOf(DateWords(), name) < kNotThis || RankOf(NavWords(), name) < kNotThis) continue;
    bool negative = false, positive = false;
    for (const platform::CsvRow* row : data) {
      const std::string* cell = CellOf(*row, column);
      if (cell == nullptr) continue;
      std::string why;
      const auto plain = PlainNumberText(*cell, numbers, why);
      if (!plain || plain->empty()) continue;
      const double value = std::strtod(plain->c_str(), nullptr);
      if (value < 0) negative = true;
      if (value > 0) positive = true;
    }
    if (negative && positive)
      return "The file reads as a NAV history, but " +
             std::string(header ? "column " + std::to_string(column + 1) + " " +
                                      QuotedCell(names[static_cast<std::size_t>(column)])
                                : "column " + std::to_string(column + 1)) +
             " holds numbers below and above 0, as an amount or units of transactions do.";
  }
  // Units that are an amount over a price, row by row: trades.
  for (int a : numeric)
    for (int u : numeric)
      for (int p : numeric) {
        if (u >= p || u == a || p == a) continue;
        if (UnitsFitAmountOverPrice(data, u, a, p, numbers))
          return "The file reads as a NAV history, but in every row column " +
                 std::to_string(u + 1) + " times column " + std::to_string(p + 1) +
                 " is column " + std::to_string(a + 1) +
                 ", as a trade's units times its price are its amount.";
      }
  return {};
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
  settings.columnNumbers = ColumnNumberForms(rows, start, settings.columns, settings.numbers);
  if (kind == ImportKind::Transactions)
    settings.kindColumn = KindColumnOf(rows, start, settings.columns);
  const auto forms = DateFormsOfFile(rows, start, settings.columns.date, settings.numbers);
  settings.dates = forms.forms.size() == 1
                       ? forms.forms.front()
                       : GuessDateFormat(DateCells(rows, start, settings.columns.date));
  return settings;
}

namespace {

// Column K "name" as a message names it.
std::string ColumnName(const std::vector<std::string>& header, std::size_t c) {
  std::string text = "column " + std::to_string(c + 1);
  if (c < header.size() && !TrimmedCell(header[c]).empty()) text += " " + QuotedCell(header[c]);
  return text;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::string MissingColumnReason(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                                ImportKind kind, const NumberFormat& numbers,
                                const std::string& role) {
  const bool dates = role == "date";
  const Words& words = dates               ? DateWords()
                       : role == "dollars" ? DollarsWords()
                       : role == "shares"  ? SharesWords()
                                           : NavWords();
  const char* examples = dates               ? "Date or Trade Date"
                         : role == "dollars" ? "Amount or Value"
                         : role == "shares"  ? "Shares, Units or Quantity"
                                             : "NAV, Price, Close or Unit Price";
  const char* held = dates ? "dates" : "numbers";
  const auto data = DataRows(rows, start, kContentRows);
  std::size_t width = 0;
  for (const platform::CsvRow* row : data) width = std::max(width, row->fields.size());
  const bool header = start.header && start.firstRow < rows.size();
  const std::vector<std::string> names =
      header ? rows[start.firstRow].fields : std::vector<std::string>();
  if (data.empty())
    return "No row under the table's start reads as data (a date and a number), so no column "
           "can be seen to hold " +
           std::string(held) + ".";

  const ColumnMap guess = GuessColumns(rows, start, kind, numbers);
  const int guessed = dates               ? guess.date
                      : role == "dollars" ? guess.dollars
                      : role == "shares"  ? guess.shares
                                          : guess.nav;
  if (guessed != kNoColumn)
    return "C" + ColumnName(names, static_cast<std::size_t>(guessed)).substr(1) + " holds " + held +
           " that can be the " + role + ": choose it in the list.";

  std::vector<std::string> named, unnamed;
  std::string unfit;
  for (std::size_t c = 0; c < width; ++c) {
    const int column = static_cast<int>(c);
    const std::string lower = c < names.size() ? LowerCell(names[c]) : std::string();
    const Content content = ContentOf(data, column, numbers);
    const bool fits = dates ? content.dates : content.numbers;
    const bool nameSays = RankOf(words, lower) < kNotThis;
    if (nameSays) named.push_back(ColumnName(names, c));
    if (nameSays && !fits && unfit.empty()) {
      // The first cell that is not of the role's kind.
      for (const platform::CsvRow* row : data) {
        const std::string* cell = CellOf(*row, column);
        if (cell == nullptr || TrimmedCell(*cell).empty() || IsNoValue(*cell)) continue;
        std::string why;
        const auto plain = PlainNumberText(*cell, numbers, why);
        const bool ok = dates ? IsDateInSomeFormat(*cell)
                              : (plain && !plain->empty() && !IsDateInSomeFormat(*cell));
        if (ok) continue;
        unfit = "C" + ColumnName(names, c).substr(1) + " is named for it, but line " + std::to_string(row->line) +
                " holds " + QuotedCell(*cell) + " there, which is not " +
                (dates ? "a date" : "a number written with the file's decimal mark") + ".";
        break;
      }
    }
    if (!nameSays && fits && !Used(guess, column) && !(dates ? false : content.dates)) {
      bool other = false;
      for (const Words* w : {&DateWords(), &NavWords(), &DollarsWords(), &SharesWords()})
        other = other || RankOf(*w, lower) < kNotThis;
      if (!other) unnamed.push_back(ColumnName(names, c));
    }
  }
  std::string why;
  if (!unfit.empty()) return unfit;
  if (!named.empty()) {
    why = "C" + Listed(named).substr(1) + (named.size() == 1 ? " is" : " are") +
          " named for it but taken as another role's.";
  } else if (header) {
    why = "No name on the header line " + std::to_string(rows[start.firstRow].line) +
          " says the " + role + " (such as " + examples + ")";
  } else {
    why = "The file has no header line to name the " + role + "'s column";
  }
  if (!named.empty()) return why;
  if (unnamed.empty()) return why + ", and no column left unnamed holds " + held + " only.";
  if (unnamed.size() == 1) return why + "; " + unnamed.front() + " may be it: choose it in the list.";
  if (unnamed.size() == 2)
    return why + ", and " + Listed(unnamed) + " both hold " + held + ": either could be the " +
           role + ".";
  return why + ", and " + Listed(unnamed) + " all hold " + held + ": any of them could be the " +
         role + ".";
}

std::map<int, NumberFormat> ColumnNumberForms(const std::vector<platform::CsvRow>& rows,
                                              const TableStart& start, const ColumnMap& columns,
                                              const NumberFormat& file) {
  std::map<int, NumberFormat> forms;
  const auto data = DataRows(rows, start, kContentRows);
  const char decimal = file.decimal == DecimalMark::Point ? '.' : ',';
  // The amount last: its evidence is the price and units of its rows.
  for (int column : {columns.nav, columns.shares, columns.dollars}) {
    if (column == kNoColumn) continue;
    std::vector<std::string> cells;
    for (const platform::CsvRow* row : data) {
      const std::string* cell = CellOf(*row, column);
      if (cell != nullptr && !TrimmedCell(*cell).empty() && !IsNoValue(*cell))
        cells.push_back(*cell);
    }
    if (cells.empty()) continue;
    auto readsAll = [&cells](const NumberFormat& format) {
      for (const std::string& cell : cells) {
        std::string why;
        const auto plain = PlainNumberText(cell, format, why);
        if (!plain || plain->empty()) return false;
      }
      return true;
    };
    if (!readsAll(file)) {
      for (const NumberFormat other : {NumberFormat{DecimalMark::Comma, Thousands::Point},
                                       NumberFormat{DecimalMark::Point, Thousands::Comma},
                                       NumberFormat{DecimalMark::Comma, Thousands::Blank},
                                       NumberFormat{DecimalMark::Point, Thousands::Apostrophe}}) {
        if (readsAll(other)) {
          forms[column] = other;
          break;
        }
      }
      continue;
    }
    if (column != columns.dollars || columns.nav == kNoColumn || columns.shares == kNoColumn)
      continue;
    // Every amount a whole number grouped by the decimal mark, as the
    // rows' own prices and units show: the units at the price come to the
    // grouped amount, not to a thousandth of it.
    bool grouped = true;
    for (const std::string& cell : cells) {
      const std::string_view text = TrimmedCell(cell);
      const auto last = text.rfind(decimal);
      grouped = grouped && last != std::string_view::npos &&
                text.find(decimal == '.' ? ',' : '.') == std::string_view::npos &&
                text.find_last_not_of("0123456789") == last && text.size() - last - 1 == 3;
    }
    const NumberFormat whole{
        file.decimal == DecimalMark::Point ? DecimalMark::Comma : DecimalMark::Point,
        file.decimal == DecimalMark::Point ? Thousands::Point : Thousands::Comma};
    if (!grouped || !readsAll(whole)) continue;
    std::size_t fits = 0, shown = 0;
    for (const platform::CsvRow* row : data) {
      const std::string* amount = CellOf(*row, columns.dollars);
      const std::string* price = CellOf(*row, columns.nav);
      const std::string* units = CellOf(*row, columns.shares);
      if (amount == nullptr || price == nullptr || units == nullptr) continue;
      std::string why;
      const auto a = PlainNumberText(*amount, whole, why);
      const auto p = PlainNumberText(*price, forms.count(columns.nav) ? forms[columns.nav] : file, why);
      const auto u =
          PlainNumberText(*units, forms.count(columns.shares) ? forms[columns.shares] : file, why);
      if (!a || !p || !u || a->empty() || p->empty() || u->empty()) continue;
      const double value = std::stod(*p) * std::stod(*u), dollars = std::stod(*a);
      if (value == 0 || dollars == 0) continue;
      ++shown;
      const double ratio = std::abs(value / dollars);
      if (ratio > 0.5 && ratio < 2) ++fits;
    }
    if (shown > 0 && fits == shown) forms[column] = whole;
  }
  return forms;
}

int KindColumnOf(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                 const ColumnMap& columns) {
  if (columns.type == kNoColumn || !start.header || start.firstRow >= rows.size()) return kNoColumn;
  const auto data = DataRows(rows, start, kContentRows);
  const auto& header = rows[start.firstRow].fields;
  for (std::size_t c = 0; c < header.size(); ++c) {
    const int column = static_cast<int>(c);
    if (Used(columns, column) || RankOf(TypeWords(), LowerCell(header[c])) > 1) continue;
    if (ContentOf(data, column, {DecimalMark::Point, Thousands::Comma}).text) return column;
  }
  return kNoColumn;
}
