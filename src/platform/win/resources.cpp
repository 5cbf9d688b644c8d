#include "platform/win/resources.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

template <class T>
const T* FindByName(const std::vector<T>& items, const std::string& name) {
  for (const T& item : items) {
    // Resource names compare without regard to case, as the platform's do.
    if (item.name.size() == name.size() &&
        std::equal(item.name.begin(), item.name.end(), name.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) ==
                 std::toupper(static_cast<unsigned char>(b));
        })) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

const DialogTemplate* ResourceSet::FindDialog(const std::string& name) const {
  return FindByName(dialogs, name);
}
const MenuTemplate* ResourceSet::FindMenu(const std::string& name) const {
  return FindByName(menus, name);
}
const Picture* ResourceSet::FindBitmap(const std::string& name) const {
  return FindByName(bitmaps, name);
}
const Picture* ResourceSet::FindIcon(const std::string& name) const {
  return FindByName(icons, name);
}

std::string ResourceNumber(int id) {
  return std::string(1, '#').append(std::to_string(id));
}

}  // namespace platform
