#include "registry/listed_entries.h"

#include <algorithm>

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

void ListedEntries::Clear() {
  length_ = 0;
  keys_.clear();
  records_.clear();
}

void ListedEntries::Append(std::string_view key, int32_t record) {
  if (records_.empty() || key.size() != length_) {
    Insert(size(), key, record);
    return;
  }
  // A fill appends keys of the listed length: they go in as they are.
  keys_.insert(keys_.end(), key.begin(), key.end());
  records_.push_back(record);
}

std::string_view ListedEntries::key(size_t row) const {
  return std::string_view(keys_.data() + row * length_, length_);
}

std::string ListedEntries::AsHeld(std::string_view key) const {
  std::string held(key);
  if (!records_.empty()) held.resize(length_, ' ');
  return held;
}

size_t ListedEntries::RowOfAdded(std::string_view key) const {
  const std::string held = AsHeld(key);
  size_t low = 0, high = size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (KeyBefore(held, this->key(mid))) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

void ListedEntries::Insert(size_t row, std::string_view key, int32_t record) {
  if (records_.empty()) length_ = key.size();
  const std::string held = AsHeld(key);
  row = std::min(row, size());
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(row * length_), held.begin(),
               held.end());
  records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(row), record);
}

void ListedEntries::Erase(size_t row) {
  if (row >= size()) return;
  const auto at = keys_.begin() + static_cast<std::ptrdiff_t>(row * length_);
  keys_.erase(at, at + static_cast<std::ptrdiff_t>(length_));
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(row));
  if (records_.empty()) length_ = 0;
}
