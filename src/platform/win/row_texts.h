#pragma once
// The rows of a list or combo box: their texts side by side in blocks of
// characters that never move, each row a view of its place in them. A list
// filled with a hundred thousand rows makes a few dozen allocations instead
// of one a row, copies no row twice as it grows, and frees them at once when
// it goes. A row read (a std::string_view) holds until the rows next change.

#include <cstddef>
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

  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  std::string_view operator[](std::size_t row) const { return places_[row]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // The text becomes row `row` (at most size()); the rows from there on
  // move down one.
  void insert(std::size_t row, std::string_view text);
  void push_back(std::string_view text) { insert(size(), text); }
  void erase(std::size_t row);
  void clear();

 private:
  static constexpr std::size_t kBlockSize = 256 << 10;

  // A copy of the text in the blocks.
  std::string_view Keep(std::string_view text);
  // Drops the characters of erased rows once they are the greater part.
  void Compact();

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t room_ = 0;   // characters free at the end of the last block
  std::size_t held_ = 0;   // characters in the blocks, erased rows' too
  std::size_t unused_ = 0;  // characters of erased rows
  std::vector<std::string_view> places_;
};

}  // namespace platform
