#include "gains/gains_numbers.h"

#include <cstdio>

#include "analysis/day_numbers.h"

namespace {

std::string Decimal(std::int64_t units, int decimals, std::int64_t scale) {
  const bool negative = units < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  char text[48];
  std::snprintf(text, sizeof text, "%s%llu.%0*llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / static_cast<std::uint64_t>(scale)),
                decimals,
                static_cast<unsigned long long>(magnitude % static_cast<std::uint64_t>(scale)));
  return text;
}

}  // namespace

std::string CentsText(std::int64_t cents) {
  return Decimal(cents, 2, 100);
}

std::string ThousandthsText(std::int64_t thousandths) {
  return Decimal(thousandths, 3, 1000);
}

std::string ShortDateText(int day) {
  const platform::CivilDate d = platform::CivilDateOfDayNumber(day);
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month % 100, d.day % 100,
                ((d.year % 100) + 100) % 100);
  return text;
}

std::string IsoDateText(int day) {
  const platform::CivilDate d = platform::CivilDateOfDayNumber(day);
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month % 100, d.day % 100);
  return text;
}
