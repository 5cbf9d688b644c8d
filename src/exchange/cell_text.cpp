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

std::string LowerCell(std::string_view cell) {
  std::string lower(TrimmedCell(cell));
  for (std::size_t i = 0; i < lower.size(); ++i) {
    auto& c = lower[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto next = i + 1 < lower.size() ? static_cast<unsigned char>(lower[i + 1]) : 0u;
    // C3 97 is the multiplication sign, no capital.
    if (static_cast<unsigned char>(c) == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
      lower[i + 1] = static_cast<char>(next + 0x20);
  }
  return lower;
}
