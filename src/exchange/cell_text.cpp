#include "exchange/cell_text.h"

#include "data/typed_excerpt.h"

std::string QuotedCell(std::string_view cell) {
  // append, not "\"" + ...: GCC 12 warns falsely (-Wrestrict) on that at -O3.
  return std::string(1, '"').append(TypedExcerpt(cell)).append(1, '"');
}

std::string_view TrimmedCell(std::string_view cell) {
  const auto first = cell.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

namespace {

// The small letter of a capital of Latin Extended-A (U+0100..U+017F: the
// letters of Central European languages); any other code point as it is.
// Capitals and small letters alternate, the capital first on even code
// points in some runs and on odd ones in others.
unsigned ExtendedSmallLetter(unsigned cp) {
  const bool even = cp % 2 == 0;
  if ((cp <= 0x12F || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) && even)
    return cp + 1;
  if (((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) && !even) return cp + 1;
  return cp;
}

}  // namespace

std::string LowerCell(std::string_view cell) {
  std::string lower(TrimmedCell(cell));
  for (std::size_t i = 0; i < lower.size(); ++i) {
    auto& c = lower[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto lead = static_cast<unsigned char>(c);
    const auto next = i + 1 < lower.size() ? static_cast<unsigned char>(lower[i + 1]) : 0u;
    // C3 97 is the multiplication sign, no capital.
    if (lead == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
      lower[i + 1] = static_cast<char>(next + 0x20);
    if ((lead == 0xC4 || lead == 0xC5) && next >= 0x80 && next <= 0xBF) {
      const unsigned cp = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
      const unsigned small = ExtendedSmallLetter(cp);
      c = static_cast<char>(0xC0 | (small >> 6));
      lower[i + 1] = static_cast<char>(0x80 | (small & 0x3F));
    }
  }
  return lower;
}
