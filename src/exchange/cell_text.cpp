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
