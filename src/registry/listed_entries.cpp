#include "registry/listed_entries.h"

#include <algorithm>
#include <utility>

namespace {

// The index's order: bytes as unsigned characters, a shorter key before a
// longer one it begins.
bool KeyBefore(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace

void ListedEntries::Append(std::string_view key, int32_t record) {
  entries_.push_back({std::string(key), record});
}

std::string ListedEntries::AsHeld(std::string_view key) const {
  std::string held(key);
  if (!entries_.empty()) held.resize(entries_.front().key.size(), ' ');
  return held;
}

size_t ListedEntries::RowOfAdded(std::string_view key) const {
  const std::string held = AsHeld(key);
  const auto at = std::partition_point(entries_.begin(), entries_.end(), [&](const ListedEntry& e) {
    return !KeyBefore(held, e.key);
  });
  return static_cast<size_t>(at - entries_.begin());
}

void ListedEntries::Insert(size_t row, ListedEntry entry) {
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(std::min(row, entries_.size())),
                  std::move(entry));
}

void ListedEntries::Erase(size_t row) {
  if (row < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
}
