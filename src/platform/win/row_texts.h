#pragma once
// The rows of a list or combo box: their texts side by side in blocks of
// characters that never move, each row a view of its place in them. A list
// filled with a hundred thousand rows makes a few dozen allocations instead
// of one a row, copies no row twice as it grows, and frees them at once when
// it goes (into a bounded spare of blocks that the next list filled takes
// first, so that a list filled again takes no new pages from the system). A
// row read (a std::string_view) holds until the rows next change.
//
// A row may also be put in as data with the maker of its text: the list
// keeps the data and makes the text when the row is first read (drawn,
// copied, found), so that a list of a hundred thousand rows of which a
// screen shows twenty formats twenty. Once made, a row's text stays as made.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RowTexts {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const RowTexts* rows, std::size_t row) : rows_(rows), row_(row) {}
    std::string_view operator*() const { return (*rows_)[row_]; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return *this += 1; }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator operator--(int) {
      const_iterator was = *this;
      --*this;
      return was;
    }
    const_iterator& operator+=(difference_type n) {
      row_ = static_cast<std::size_t>(static_cast<difference_type>(row_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.row_) - static_cast<difference_type>(b.row_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.row_ == b.row_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.row_ <=> b.row_;
    }

   private:
    const RowTexts* rows_ = nullptr;
    std::size_t row_ = 0;
  };

  // Writes the text of one row's data (of `size` bytes) into text, which
  // comes empty.
  using TextMaker = void (*)(const void* data, std::size_t size, std::string* text);

  RowTexts() = default;
  RowTexts(RowTexts&& other) noexcept = default;
  RowTexts& operator=(RowTexts&& other) noexcept;
  ~RowTexts();

  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  std::string_view operator[](std::size_t row) const {
    const Place& place = places_[row];
    if (place.maker != 0) return Made(row);
    return std::string_view(place.at, place.size);
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // The text becomes row `row` (at most size()); the rows from there on
  // move down one.
  void insert(std::size_t row, std::string_view text);
  void push_back(std::string_view text) { insert(size(), text); }
  // `count` rows from row `row` on, each of `size` bytes of data (one after
  // the other), their texts made by `maker` when first read.
  void insert(std::size_t row, TextMaker maker, const void* data, std::size_t size,
              std::size_t count);
  // Whether the row's text is made (or was put in as text).
  bool IsMade(std::size_t row) const { return places_[row].maker == 0; }
  void erase(std::size_t row);
  void clear();

 private:
  static constexpr std::size_t kBlockSize = 64 << 10;

  // A row in the blocks: its text, or (maker not 0) its data, whose text
  // makers_[maker - 1] makes.
  struct Place {
    const char* at = nullptr;
    std::uint32_t size = 0;
    std::uint32_t maker = 0;
  };

  // A copy of the text in the blocks.
  std::string_view Keep(std::string_view text) const;
  // The blocks go, those of the usual size to the spare.
  void ReleaseBlocks();
  // Makes the text of a row kept as data; the row is then its text. The
  // blocks never move, so a row read before stays as it was read.
  std::string_view Made(std::size_t row) const;
  // Drops the characters of erased rows once they are the greater part.
  void Compact();

  // Reading a row may make its text: the blocks and places change then,
  // though no row's text does.
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };
  mutable std::vector<Block> blocks_;
  mutable std::size_t room_ = 0;    // characters free at the end of the last block
  mutable std::size_t held_ = 0;    // characters in the blocks, erased rows' too
  mutable std::size_t unused_ = 0;  // characters of erased rows and of made rows' data
  // In pieces of a few hundred bytes: a list of a hundred thousand rows
  // takes no single large allocation for them, nor copies them as it grows.
  mutable std::deque<Place> places_;
  std::vector<TextMaker> makers_;
  mutable std::string making_;  // the text being made, its room kept
};

}  // namespace platform
