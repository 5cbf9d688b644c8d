#include "exchange/cell_text.h"

#include "data/typed_excerpt.h"

std::string QuotedCell(std::string_view cell) {
  // append, not "\"" + ...: GCC 12 warns falsely (-Wrestrict) on that at -O3.
  return std::string(1, '"').append(TypedExcerpt(cell)).append(1, '"');
}

std::string_view TrimmedCell(std::string_view cell) {
  // By hand: an import or an export trims every field of every row.
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0, end = cell.size();
  while (first < end && blank(cell[first])) ++first;
  while (end > first && blank(cell[end - 1])) --end;
  if (first == end) return {};
  return cell.substr(first, end - first);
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

// The small letter of a Greek capital (U+0386..U+03A9), as UTF-8; nothing
// for any other code point.
std::string_view GreekSmallLetter(unsigned char lead, unsigned char next) {
  static const char* const kAccented[] = {"\xCE\xAC", nullptr,     "\xCE\xAD", "\xCE\xAE",
                                          "\xCE\xAF", nullptr,     "\xCF\x8C", nullptr,
                                          "\xCF\x8D", "\xCF\x8E"};  // U+0386..U+038F
  static const char* const kPlain[] = {
      "\xCE\xB1", "\xCE\xB2", "\xCE\xB3", "\xCE\xB4", "\xCE\xB5", "\xCE\xB6", "\xCE\xB7",
      "\xCE\xB8", "\xCE\xB9", "\xCE\xBA", "\xCE\xBB", "\xCE\xBC", "\xCE\xBD", "\xCE\xBE",
      "\xCE\xBF", "\xCF\x80", "\xCF\x81", nullptr,     "\xCF\x83", "\xCF\x84", "\xCF\x85",
      "\xCF\x86", "\xCF\x87", "\xCF\x88", "\xCF\x89"};  // U+0391..U+03A9
  if (lead != 0xCE) return {};
  const char* small = nullptr;
  if (next >= 0x86 && next <= 0x8F) small = kAccented[next - 0x86];
  if (next >= 0x91 && next <= 0xA9) small = kPlain[next - 0x91];
  return small == nullptr ? std::string_view() : std::string_view(small, 2);
}

}  // namespace

std::string LowerCell(std::string_view cell) {
  const std::string_view text = TrimmedCell(cell);
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto lead = static_cast<unsigned char>(c);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (c >= 'A' && c <= 'Z') {
      lower += static_cast<char>(c - 'A' + 'a');
    } else if (lead == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
      // C3 97 is the multiplication sign, no capital.
      lower += c;
      lower += static_cast<char>(next + 0x20);
      ++i;
    } else if (lead == 0xC4 && next == 0xB0) {
      lower += 'i';  // the Turkish dotted capital I
      ++i;
    } else if ((lead == 0xC4 || lead == 0xC5) && next >= 0x80 && next <= 0xBF) {
      const unsigned small = ExtendedSmallLetter(((lead & 0x1Fu) << 6) | (next & 0x3Fu));
      lower += static_cast<char>(0xC0 | (small >> 6));
      lower += static_cast<char>(0x80 | (small & 0x3F));
      ++i;
    } else if (const std::string_view greek = GreekSmallLetter(lead, next); !greek.empty()) {
      lower += greek;
      ++i;
    } else {
      lower += c;
    }
  }
  return lower;
}
