#include "exchange/csv_numbers.h"

#include <algorithm>
#include <array>

#include "exchange/cell_text.h"

namespace {

struct Named {
  const char* name;
  int value;
};
constexpr std::array<Named, 2> kDecimalNames{{{"Point", 0}, {"Comma", 1}}};
constexpr std::array<Named, 5> kThousandsNames{
    {{"None", 0}, {"Comma", 1}, {"Point", 2}, {"Blank", 3}, {"Apostrophe", 4}}};

// Blanks and apostrophes of other scripts become the plain ones: a no-break
// space and a narrow no-break space group digits as a blank does.
std::string PlainSeparators(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.substr(0, 2) == "\xC2\xA0") {
      plain += ' ';
      i += 1;
    } else if (rest.substr(0, 3) == "\xE2\x80\xAF") {
      plain += ' ';
      i += 2;
    } else if (rest.substr(0, 3) == "\xE2\x80\x99") {
      plain += '\'';
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

bool StripPrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}
bool StripSuffix(std::string_view& text, std::string_view suffix) {
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix)
    return false;
  text.remove_suffix(suffix.size());
  return true;
}

// One currency sign before or after the number.
void StripCurrency(std::string_view& text) {
  for (std::string_view sign : {"US$", "$", "\xE2\x82\xAC", "\xC2\xA3"}) {
    if (StripPrefix(text, sign) || StripSuffix(text, sign)) {
      text = TrimmedCell(text);
      return;
    }
  }
}

char DecimalChar(DecimalMark mark) {
  return mark == DecimalMark::Comma ? ',' : '.';
}

char ThousandsChar(Thousands thousands) {
  switch (thousands) {
    case Thousands::Comma:
      return ',';
    case Thousands::Point:
      return '.';
    case Thousands::Blank:
      return ' ';
    case Thousands::Apostrophe:
      return '\'';
    default:
      return '\0';
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The whole part without its separators, when they stand between groups of
// three digits (the first group one to three digits).
bool Ungrouped(std::string_view whole, char separator, std::string& digits) {
  if (separator == '\0' || whole.find(separator) == std::string_view::npos) {
    if (!std::all_of(whole.begin(), whole.end(), IsDigit)) return false;
    digits = whole;
    return true;
  }
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::size_t end = std::min(whole.find(separator, start), whole.size());
    const std::string_view group = whole.substr(start, end - start);
    const bool sized = first ? group.size() >= 1 && group.size() <= 3 : group.size() == 3;
    if (!sized || !std::all_of(group.begin(), group.end(), IsDigit)) return false;
    digits += group;
    first = false;
    if (end == whole.size()) return true;
    start = end + 1;
  }
}

std::string Describe(const NumberFormat& format) {
  std::string text = format.decimal == DecimalMark::Comma ? "a decimal comma" : "a decimal point";
  switch (format.thousands) {
    case Thousands::None:
      return text + " and no thousands separator";
    case Thousands::Comma:
      return text + " and commas between thousands";
    case Thousands::Point:
      return text + " and points between thousands";
    case Thousands::Blank:
      return text + " and blanks between thousands";
    case Thousands::Apostrophe:
      return text + " and apostrophes between thousands";
  }
  return text;
}

}  // namespace

const char* DecimalMarkName(DecimalMark mark) {
  return kDecimalNames[static_cast<std::size_t>(mark)].name;
}

std::optional<DecimalMark> DecimalMarkNamed(std::string_view name) {
  for (const Named& n : kDecimalNames)
    if (name == n.name) return static_cast<DecimalMark>(n.value);
  return std::nullopt;
}

const char* ThousandsName(Thousands thousands) {
  return kThousandsNames[static_cast<std::size_t>(thousands)].name;
}

std::optional<Thousands> ThousandsNamed(std::string_view name) {
  for (const Named& n : kThousandsNames)
    if (name == n.name) return static_cast<Thousands>(n.value);
  return std::nullopt;
}

std::optional<std::string> PlainNumberText(std::string_view cell, const NumberFormat& format,
                                           std::string& why) {
  const std::string plain = PlainSeparators(TrimmedCell(cell));
  std::string_view text = plain;
  if (text.empty()) return std::string();

  bool negative = false;
  // An amount in parentheses is negative, as accounts write it.
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = TrimmedCell(text.substr(1, text.size() - 2));
  }
  StripCurrency(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = negative != (text.front() == '-');
    text = TrimmedCell(text.substr(1));
  }
  StripCurrency(text);

  // An exponent is passed on as it is ("1e5"), as the forms take it.
  std::string_view exponent;
  if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
    exponent = text.substr(e);
    text = text.substr(0, e);
  }
  const char decimal = DecimalChar(format.decimal);
  const std::size_t mark = text.find(decimal);
  const std::string_view whole = text.substr(0, mark);
  const std::string_view fraction =
      mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);

  std::string digits;
  const bool isNumber = (!whole.empty() || !fraction.empty()) &&
                        Ungrouped(whole, ThousandsChar(format.thousands), digits) &&
                        std::all_of(fraction.begin(), fraction.end(), IsDigit);
  if (!isNumber) {
    why = QuotedCell(cell) + " is not a number written with " + Describe(format) + ".";
    return std::nullopt;
  }
  std::string number = negative ? "-" : "";
  number += digits.empty() ? "0" : digits;
  if (!fraction.empty()) number += "." + std::string(fraction);
  number += exponent;
  return number;
}

NumberFormat GuessNumberFormat(const std::vector<std::string>& samples, char separator) {
  int commaDecimal = 0, pointDecimal = 0;
  bool blanks = false, apostrophes = false;
  for (const std::string& sample : samples) {
    const std::string text = PlainSeparators(TrimmedCell(sample));
    const auto lastPoint = text.rfind('.');
    const auto lastComma = text.rfind(',');
    const auto npos = std::string::npos;
    if (lastPoint != npos && lastComma != npos) {
      (lastComma > lastPoint ? commaDecimal : pointDecimal) += 2;
    } else if (lastComma != npos) {
      const bool one = text.find(',') == lastComma;
      const bool three = text.size() - lastComma - 1 == 3;
      if (!one) {
        ++pointDecimal;  // commas between thousands
      } else if (!three) {
        ++commaDecimal;
      }
    } else if (lastPoint != npos) {
      const bool one = text.find('.') == lastPoint;
      const bool three = text.size() - lastPoint - 1 == 3;
      if (!one) {
        ++commaDecimal;  // points between thousands
      } else if (!three) {
        ++pointDecimal;
      }
    }
    const auto firstDigit = text.find_first_of("0123456789");
    if (firstDigit != npos && text.find(' ', firstDigit) != npos) blanks = true;
    if (text.find('\'') != npos) apostrophes = true;
  }
  NumberFormat format;
  // Nothing decides it: a semicolon or a tab between the fields goes with a
  // decimal comma more often than not.
  const bool comma =
      commaDecimal > pointDecimal || (commaDecimal == pointDecimal && separator != ',');
  format.decimal = comma ? DecimalMark::Comma : DecimalMark::Point;
  if (blanks) {
    format.thousands = Thousands::Blank;
  } else if (apostrophes) {
    format.thousands = Thousands::Apostrophe;
  } else {
    // Thousands separated by the mark that is not the decimal one, where a
    // sample shows it.
    const char other = comma ? '.' : ',';
    const bool grouped = std::any_of(samples.begin(), samples.end(), [other](const std::string& s) {
      return s.find(other) != std::string::npos;
    });
    if (grouped) format.thousands = comma ? Thousands::Point : Thousands::Comma;
  }
  return format;
}
