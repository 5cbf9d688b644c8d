#include "data/item_text.h"

#include <vector>

std::string ItemText(HWND dialog, int id, int room) {
  if (room < 1) return {};
  std::vector<char> buffer(static_cast<size_t>(room) + 1, '\0');
  GetDlgItemText(dialog, id, buffer.data(), room);
  return std::string(buffer.data());
}
