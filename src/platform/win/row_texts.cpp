#include "platform/win/row_texts.h"

#include <functional>

namespace platform {

void RowTexts::insert(std::size_t row, std::string_view text) {
  // A row's own text given back (a copy of a row) would move as the block
  // grows: it is copied out first.
  const bool own = !text.empty() && std::less_equal<>()(chars_.data(), text.data()) &&
                   std::less<>()(text.data(), chars_.data() + chars_.size());
  const std::string copy = own ? std::string(text) : std::string();
  if (own) text = copy;
  const Place place{chars_.size(), text.size()};
  chars_.append(text);
  places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(row), place);
}

void RowTexts::erase(std::size_t row) {
  unused_ += places_[row].length;
  places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(row));
  if (places_.empty()) {
    clear();
  } else if (unused_ > chars_.size() / 2) {
    Compact();
  }
}

void RowTexts::clear() {
  chars_.clear();
  chars_.shrink_to_fit();
  places_.clear();
  places_.shrink_to_fit();
  unused_ = 0;
}

void RowTexts::Compact() {
  std::string kept;
  kept.reserve(chars_.size() - unused_);
  for (Place& p : places_) {
    const std::size_t offset = kept.size();
    kept.append(chars_, p.offset, p.length);
    p.offset = offset;
  }
  chars_.swap(kept);
  unused_ = 0;
}

}  // namespace platform
