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
    // Nordic, Finnish, Polish, Czech, Slovak and Hungarian
    "dato",      "antal",        "belopp",       "beløb",   "beløp",      "andelar",
    "andele",    "summa",        "päivämäärä",   "hinta",   "kurssi",     "osuudet",
    "kappalemäärä", "rahasto",   "tapahtuma",    "kwota",   "jednostek",  "jednostki",
    "wartość",   "transakcji",   "wyceny",       "částka",  "počet",      "hodnota",
    "obchodu",   "dátum",        "suma",         "podielov", "összeg",    "árfolyam",
    // Greek, Turkish and Latin American Spanish
    "\xCE\xB7\xCE\xBC\xCE\xB5\xCF\x81\xCE\xBF\xCE\xBC\xCE\xB7\xCE\xBD\xCE\xAF\xCE\xB1",  // ημερομηνία
    "\xCE\xB7\xCE\xBC\xCE\xB5\xCF\x81\xCE\xBF\xCE\xBC\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xB1",
    "\xCF\x84\xCE\xB9\xCE\xBC\xCE\xAE", "\xCF\x84\xCE\xB9\xCE\xBC\xCE\xB7",  // τιμή
    "\xCF\x80\xCE\xBF\xCF\x83\xCF\x8C", "\xCF\x80\xCE\xBF\xCF\x83\xCE\xBF",  // ποσό
    "tarih",     "tutar",        "fiyat",        "adet",     "monto",     "cuotas",
    "cuota",
};

// The codes of the money of countries that write days (or years) before
// months; not the dollars of the US, nor those of countries that write
// dates both ways.
constexpr std::string_view kDayFirstMoneyCodes[] = {
    "EUR", "GBP", "CHF", "SEK", "NOK", "DKK", "ISK", "PLN", "CZK", "HUF", "RON", "BGN",
    "RUB", "UAH", "TRY", "ILS", "ZAR", "NGN", "KES", "EGP", "MAD", "INR", "PKR", "LKR",
    "BDT", "HKD", "SGD", "MYR", "IDR", "THB", "VND", "AUD", "NZD", "BRL", "ARS", "CLP",
    "COP", "PEN", "UYU", "MXN", "AED", "SAR", "QAR",
};
// Their signs as sums are written with them: euro, pound, rupee, lira,
// rouble, shekel; zloty, koruna, forint, krona and krone, rupees, and the
// dollars and reais of day-first countries.
constexpr std::string_view kDayFirstMoneySigns[] = {
    "\xE2\x82\xAC", "\xC2\xA3", "\xE2\x82\xB9", "\xE2\x82\xBA", "\xE2\x82\xBD", "\xE2\x82\xAA",
    "R$", "S$", "HK$", "NZ$", "A$", "AU$", "MX$",
};
constexpr std::string_view kDayFirstMoneyWords[] = {"z\xC5\x82", "K\xC4\x8D", "Ft", "kr", "Kr",
                                                    "Rs", "lei"};

// Savings and pension schemes of countries that write days first, as their
// members' statements name them.
constexpr std::string_view kDayFirstSchemeWords[] = {"superannuation", "kiwisaver", "unit trust",
                                                     "scheme", "folio"};
constexpr std::string_view kDayFirstSchemeNames[] = {"ISA", "SIPP", "OEIC", "MPF", "CPF",
                                                     "EPF", "PPF", "ELSS"};

bool IsLetterByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// Whether the text holds the word with no letter on either side.
bool HoldsWholeWord(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !IsLetterByte(text[at - 1])) &&
        (end == text.size() || !IsLetterByte(text[end])))
      return true;
  }
  return false;
}

// The words of a header cell: runs of letters (and bytes beyond ASCII).
std::vector<std::string> WordsOf(std::string_view cell) {
  const std::string lower = LowerCell(cell);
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

// Whether the text holds a sum written with its separators: a digit, a
// point or comma, a digit ("5,000.00", "1 000,00").
bool HoldsSum(std::string_view text) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if ((text[i] == '.' || text[i] == ',') && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(text[i + 1])))
      return true;
  return false;
}

// Whether the text from `from` on is nothing but a sum: digits, blanks and
// separators.
bool IsSumFrom(std::string_view text, std::size_t from) {
  if (from < text.size() && text[from] == ' ') ++from;
  if (from >= text.size() || !std::isdigit(static_cast<unsigned char>(text[from]))) return false;
  for (std::size_t i = from; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != ' ' && text[i] != '.' &&
        text[i] != ',')
      return false;
  return HoldsSum(text.substr(from));
}

// A cell naming the money of a day-first country: its code ("EUR",
// "Amount (HKD)"), its sign ("€", "NZ$") or its short name beside a sum
// ("1 000 zł", "Rs. 5,000"); "R" of rands only right before a sum.
bool NamesDayFirstMoney(std::string_view cell) {
  const std::string_view text = TrimmedCell(cell);
  for (std::string_view code : kDayFirstMoneyCodes)
    if (HoldsWholeWord(text, code)) return true;
  for (std::string_view sign : kDayFirstMoneySigns) {
    for (std::size_t at = text.find(sign); at != std::string_view::npos;
         at = text.find(sign, at + 1))
      if (at == 0 || !IsLetterByte(text[at - 1])) return true;
  }
  // Short names and "R" only beside a sum: "Ft. Lauderdale" and a share
  // class "R6" name no money.
  if (HoldsSum(text))
    for (std::string_view word : kDayFirstMoneyWords)
      if (HoldsWholeWord(text, word)) return true;
  return text.size() > 1 && text[0] == 'R' && IsSumFrom(text, 1);
}

// A cell naming a savings or pension scheme of a day-first country.
bool NamesDayFirstScheme(std::string_view cell) {
  const std::string_view text = TrimmedCell(cell);
  for (std::string_view name : kDayFirstSchemeNames)
    if (HoldsWholeWord(text, name)) return true;
  const std::string lower = LowerCell(text);
  for (std::string_view word : kDayFirstSchemeWords)
    if (HoldsWholeWord(lower, word)) return true;
  return false;
}

}  // namespace

bool WrittenDayFirst(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                     const NumberFormat& numbers) {
  if (numbers.decimal == DecimalMark::Comma) return true;
  if (start.header && start.firstRow < rows.size())
    for (const std::string& cell : rows[start.firstRow].fields)
      for (const std::string& word : WordsOf(cell))
        if (IsDayFirstWord(word)) return true;
  // The titles above the table too: "Fund: Global Bond SGD".
  for (std::size_t i = 0; i < rows.size() && i < start.firstRow + kPlaceRows; ++i)
    for (const std::string& cell : rows[i].fields)
      if (NamesDayFirstMoney(cell) || NamesDayFirstScheme(cell)) return true;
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
