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

// The lower-case letter of a capital of the Latin Extended-A, Greek and
// Cyrillic blocks; the letter itself when it is none.
char32_t LowerOfCapital(char32_t c) {
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return U'i';  // Turkish dotted capital I
    if (c == 0x178) return 0xFF;
    const bool evenCapitals = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  switch (c) {
    case 0x386: return 0x3AC;
    case 0x388: return 0x3AD;
    case 0x389: return 0x3AE;
    case 0x38A: return 0x3AF;
    case 0x38C: return 0x3CC;
    case 0x38E: return 0x3CD;
    case 0x38F: return 0x3CE;
    default: break;
  }
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string LowerCell(std::string_view cell) {
  const std::string_view text = TrimmedCell(cell);
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u >= 'A' && u <= 'Z') {
      lower += static_cast<char>(u - 'A' + 'a');
      continue;
    }
    // Two-byte letters (C4..D1 lead bytes): Latin Extended-A, Greek, Cyrillic.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (u == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
      // Latin-1 capitals; C3 97 is the multiplication sign, no capital.
      lower += static_cast<char>(u);
      lower += static_cast<char>(next + 0x20);
      ++i;
      continue;
    }
    if (u >= 0xC4 && u <= 0xD1 && next >= 0x80 && next <= 0xBF) {
      const char32_t c = (static_cast<char32_t>(u & 0x1F) << 6) | (next & 0x3F);
      AppendUtf8(lower, LowerOfCapital(c));
      ++i;
      continue;
    }
    lower += static_cast<char>(u);
  }
  return lower;
}
