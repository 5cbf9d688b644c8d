#include "lot_examples.h"

#include <cstdlib>

#include "gains/gains_numbers.h"

namespace gains_test {

namespace {

std::int64_t Scaled(const std::string& text, int decimals) {
  const std::size_t point = text.find('.');
  std::string digits = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  const std::int64_t value = std::strtoll((digits + fraction).c_str(), nullptr, 10);
  return negative ? -value : value;
}

}  // namespace

std::int64_t CentsOf(const std::string& dollars) {
  return Scaled(dollars, 2);
}

std::int64_t ThousandthsOf(const std::string& shares) {
  return Scaled(shares, 3);
}

std::string PartText(const SalePart& part) {
  return (part.acquired ? IsoDateText(*part.acquired) : std::string("VARIOUS")) + " " +
         ThousandthsText(part.shares) + " " + CentsText(part.basis) + " " +
         CentsText(part.proceeds) + (part.term == Term::Long ? " long" : " short");
}

std::vector<std::string> PartTexts(const MatchedLots& lots) {
  std::vector<std::string> texts;
  for (const SalePart& p : lots.parts) texts.push_back(PartText(p));
  return texts;
}

std::vector<std::string> HeldTexts(const MatchedLots& lots) {
  std::vector<std::string> texts;
  for (const HeldLot& h : lots.held) {
    texts.push_back(IsoDateText(h.acquired) + " " + ThousandthsText(h.shares) + " " +
                    CentsText(h.basis));
  }
  return texts;
}

}  // namespace gains_test
