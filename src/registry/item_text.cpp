#include "registry/item_text.h"

#include <vector>

std::string ItemText(HWND dialog, int id, int room) {
  std::vector<char> buffer(static_cast<size_t>(room), '\0');
  GetDlgItemText(dialog, id, buffer.data(), room);
  buffer.back() = '\0';
  return std::string(buffer.data());
}
