#include "exchange/cell_text.h"

namespace {

constexpr std::size_t kShownCharacters = 20;

}  // namespace

std::string QuotedCell(std::string_view cell) {
  std::size_t bytes = 0, characters = 0;
  while (bytes < cell.size() && characters < kShownCharacters) {
    ++bytes;
    while (bytes < cell.size() && (static_cast<unsigned char>(cell[bytes]) & 0xC0) == 0x80) ++bytes;
    ++characters;
  }
  std::string shown = "\"" + std::string(cell.substr(0, bytes));
  if (bytes < cell.size()) shown += "...";
  return shown + "\"";
}

std::string_view TrimmedCell(std::string_view cell) {
  const auto first = cell.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}
