#include "platform/win/row_texts.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

using Bytes = std::unique_ptr<char[]>;

// The spare: blocks of lists gone, up to 16 MB (a registry of a quarter of
// a million rows), for the next list filled.
constexpr std::size_t kMostSpareBlocks = 256;

struct Spare {
  std::mutex lock;
  std::vector<Bytes> blocks;  // of RowTexts' block size
};

// Never destroyed: lists of windows that outlive main's end return their
// blocks to it.
Spare& TheSpare() {
  static Spare* const spare = new Spare;
  return *spare;
}

Bytes TakeBlock(std::size_t size, std::size_t usualSize) {
  if (size == usualSize) {
    Spare& spare = TheSpare();
    const std::lock_guard<std::mutex> hold(spare.lock);
    if (!spare.blocks.empty()) {
      Bytes block = std::move(spare.blocks.back());
      spare.blocks.pop_back();
      return block;
    }
  }
  return std::make_unique_for_overwrite<char[]>(size);
}

}  // namespace

RowTexts& RowTexts::operator=(RowTexts&& other) noexcept {
  if (this == &other) return *this;
  ReleaseBlocks();
  blocks_ = std::move(other.blocks_);
  room_ = other.room_;
  held_ = other.held_;
  unused_ = other.unused_;
  places_ = std::move(other.places_);
  makers_ = std::move(other.makers_);
  other.blocks_.clear();
  other.places_.clear();
  other.room_ = other.held_ = other.unused_ = 0;
  return *this;
}

RowTexts::~RowTexts() {
  ReleaseBlocks();
}

void RowTexts::ReleaseBlocks() {
  if (blocks_.empty()) return;
  Spare& spare = TheSpare();
  const std::lock_guard<std::mutex> hold(spare.lock);
  // Blocks of one long row each are freed.
  for (Block& block : blocks_) {
    if (block.size != kBlockSize || spare.blocks.size() >= kMostSpareBlocks) continue;
    spare.blocks.push_back(std::move(block.bytes));
  }
  blocks_.clear();
}

std::string_view RowTexts::Keep(std::string_view text) const {
  if (text.empty()) return {};
  if (text.size() > room_) {
    // A row longer than a block has a block of its own.
    const std::size_t size = std::max(kBlockSize, text.size());
    blocks_.push_back(Block{TakeBlock(size, kBlockSize), size});
    room_ = size;
  }
  char* at = blocks_.back().bytes.get() + (text.size() > kBlockSize ? 0 : kBlockSize - room_);
  std::memcpy(at, text.data(), text.size());
  room_ -= text.size();
  held_ += text.size();
  return std::string_view(at, text.size());
}

std::string_view RowTexts::Made(std::size_t row) const {
  Place& place = places_[row];
  making_.clear();
  makers_[place.maker - 1](place.at, place.size, &making_);
  const std::string_view kept = Keep(making_);
  unused_ += place.size;
  place = Place{kept.data(), static_cast<std::uint32_t>(kept.size()), 0};
  return kept;
}

void RowTexts::insert(std::size_t row, std::string_view text) {
  // Blocks never move: a row's own text put in again is copied from where
  // it stands.
  const std::string_view kept = Keep(text);
  places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(row),
                 Place{kept.data(), static_cast<std::uint32_t>(kept.size()), 0});
}

void RowTexts::insert(std::size_t row, TextMaker maker, const void* data, std::size_t size,
                      std::size_t count) {
  if (count == 0) return;
  auto known = std::find(makers_.begin(), makers_.end(), maker);
  if (known == makers_.end()) known = makers_.insert(makers_.end(), maker);
  const auto makerNumber = static_cast<std::uint32_t>(known - makers_.begin() + 1);
  // The data of all the rows in one piece.
  const std::string_view kept = Keep(std::string_view(static_cast<const char*>(data), size * count));
  const auto at = places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(row), count, Place{});
  for (std::size_t i = 0; i < count; ++i) {
    at[static_cast<std::ptrdiff_t>(i)] =
        Place{kept.data() + i * size, static_cast<std::uint32_t>(size), makerNumber};
  }
}

void RowTexts::erase(std::size_t row) {
  unused_ += places_[row].size;
  places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(row));
  if (places_.empty()) {
    clear();
  } else if (unused_ > held_ / 2) {
    Compact();
  }
}

void RowTexts::clear() {
  ReleaseBlocks();
  places_.clear();
  places_.shrink_to_fit();
  makers_.clear();
  room_ = held_ = unused_ = 0;
}

void RowTexts::Compact() {
  RowTexts kept;
  kept.makers_ = makers_;
  for (const Place& place : places_) {
    const std::string_view bytes = kept.Keep(std::string_view(place.at, place.size));
    kept.places_.push_back(Place{bytes.data(), place.size, place.maker});
  }
  *this = std::move(kept);
}

}  // namespace platform
