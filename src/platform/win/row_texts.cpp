#include "platform/win/row_texts.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::string_view RowTexts::Keep(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > room_) {
    // A row longer than a block has a block of its own.
    const std::size_t size = std::max(kBlockSize, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    room_ = size;
  }
  char* at = blocks_.back().get() + (text.size() > kBlockSize ? 0 : kBlockSize - room_);
  std::memcpy(at, text.data(), text.size());
  room_ -= text.size();
  held_ += text.size();
  return std::string_view(at, text.size());
}

void RowTexts::insert(std::size_t row, std::string_view text) {
  // Blocks never move: a row's own text put in again is copied from where
  // it stands.
  const std::string_view kept = Keep(text);
  places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(row), kept);
}

void RowTexts::erase(std::size_t row) {
  unused_ += places_[row].size();
  places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(row));
  if (places_.empty()) {
    clear();
  } else if (unused_ > held_ / 2) {
    Compact();
  }
}

void RowTexts::clear() {
  blocks_.clear();
  places_.clear();
  places_.shrink_to_fit();
  room_ = held_ = unused_ = 0;
}

void RowTexts::Compact() {
  RowTexts kept;
  kept.places_.reserve(places_.size());
  for (std::string_view row : places_) kept.places_.push_back(kept.Keep(row));
  *this = std::move(kept);
}

}  // namespace platform
