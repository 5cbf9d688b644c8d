#include "exchange/date_evidence.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "exchange/cell_text.h"

namespace {

// Fewer distinct dates than this say nothing by their order.
constexpr std::size_t kOrderDates = 3;
// Rows looked at for words and signs of the place.
constexpr std::size_t kPlaceRows = 200;

long DayNumber(const platform::CivilDate& d) {
  return (static_cast<long>(d.year) * 12 + d.month) * 31 + d.day;
}

enum class Order { TooFew, InOrder, Jumps };

Order OrderOf(const std::vector<std::string>& samples, DateFormat format) {
  bool up = false, down = false;
  std::set<long> distinct;
  long last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::string why;
    const auto date = ReadCsvDate(samples[i], format, why);
    if (!date) return Order::Jumps;
    const long day = DayNumber(*date);
    distinct.insert(day);
    if (i > 0) {
      up = up || day > last;
      down = down || day < last;
    }
    last = day;
  }
  if (distinct.size() < kOrderDates) return Order::TooFew;
  return up && down ? Order::Jumps : Order::InOrder;
}

bool MonthFirstForm(DateFormat format) {
  return format == DateFormat::MonthFirst || format == DateFormat::MonthFirstDashes;
}

// Header words of languages whose dates put the day first; none is English.
constexpr std::string_view kDayFirstHeaderWords[] = {
    "datum",     "buchungstag",  "valuta",       "kurs",    "preis",      "anteile",
    "betrag",    "umsatz",       "stück",        "montant", "cours",      "prix",
    "libellé",   "opération",    "quantité",     "valeur",  "koers",      "bedrag",
    "aantal",    "omschrijving", "fecha",        "importe", "precio",     "participaciones",
    "operación", "liquidativo",  "valor",        "data",    "prezzo",     "importo",
    "quota",     "operazione",   "controvalore", "cotação", "unidades",   "cotas",
    "montante",  "descrição",    "descripción",  "tipo",    "movimiento", "movimento",
    "causale",   "valore",       "fondo",        "fundo",   "fonds",
};

std::string LowerAscii(std::string_view text) {
  std::string lower(TrimmedCell(text));
  for (std::size_t i = 0; i < lower.size(); ++i) {
    auto& c = lower[i];
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto next = i + 1 < lower.size() ? static_cast<unsigned char>(lower[i + 1]) : 0u;
    if (static_cast<unsigned char>(c) == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
      lower[i + 1] = static_cast<char>(next + 0x20);
  }
  return lower;
}

// The words of a header cell: runs of letters (and bytes beyond ASCII).
std::vector<std::string> WordsOf(std::string_view cell) {
  const std::string lower = LowerAscii(cell);
  std::vector<std::string> words;
  std::string word;
  for (char c : lower) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || u >= 0x80) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool IsDayFirstWord(const std::string& word) {
  return std::find(std::begin(kDayFirstHeaderWords), std::end(kDayFirstHeaderWords), word) !=
         std::end(kDayFirstHeaderWords);
}

// A cell naming euros or pounds: "EUR", "GBP", or a sum with € or £.
bool NamesDayFirstMoney(std::string_view cell) {
  const std::string_view text = TrimmedCell(cell);
  return text == "EUR" || text == "GBP" || text.find("\xE2\x82\xAC") != std::string_view::npos ||
         text.find("\xC2\xA3") != std::string_view::npos;
}

}  // namespace

bool WrittenDayFirst(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                     const NumberFormat& numbers) {
  if (numbers.decimal == DecimalMark::Comma) return true;
  if (start.header && start.firstRow < rows.size())
    for (const std::string& cell : rows[start.firstRow].fields)
      for (const std::string& word : WordsOf(cell))
        if (IsDayFirstWord(word)) return true;
  for (std::size_t i = start.firstRow; i < rows.size() && i < start.firstRow + kPlaceRows; ++i)
    for (const std::string& cell : rows[i].fields)
      if (NamesDayFirstMoney(cell)) return true;
  return false;
}

DateForms DateFormsOfSamples(const std::vector<std::string>& samples, bool dayFirstPlace) {
  DateForms result{DateFormatsReadingAll(samples), {}};
  if (result.forms.size() < 2) return result;
  std::vector<DateFormat> left = result.forms;
  std::string why;
  // By order: the forms in which the dates run in order, when another jumps.
  std::vector<DateFormat> inOrder;
  bool anyJumps = false;
  for (DateFormat format : left) {
    const Order order = OrderOf(samples, format);
    if (order == Order::InOrder) inOrder.push_back(format);
    anyJumps = anyJumps || order == Order::Jumps;
  }
  if (!inOrder.empty() && anyJumps) {
    left = inOrder;
    why = "only so do they run in order";
  }
  // By place: no month first where days come first; where the order
  // says months first, the evidence disagrees and the user is asked.
  if (dayFirstPlace) {
    std::vector<DateFormat> dayFirst;
    for (DateFormat format : left)
      if (!MonthFirstForm(format)) dayFirst.push_back(format);
    if (dayFirst.empty()) return result;
    if (dayFirst.size() < left.size()) {
      left = dayFirst;
      why +=
          std::string(why.empty() ? "" : " and ") + "the file is written where the day comes first";
    }
  }
  if (left.size() == 1) {
    result.forms = left;
    result.why = why;
  }
  return result;
}

DateForms DateFormsOfFile(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                          int column, const NumberFormat& numbers) {
  return DateFormsOfSamples(DateCells(rows, start, column), WrittenDayFirst(rows, start, numbers));
}
