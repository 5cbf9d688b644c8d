#pragma once
// The index entries behind the rows of the registry's list, row by row: the
// key and the record number of each listed transaction, in index order. With
// them the list takes a stored transaction in place, at the row a walk of
// the index would list it at, instead of walking the whole index again.
// Kept flat (the keys side by side, the numbers beside them), so that a row
// put in among a hundred thousand moves bytes, not strings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ListedEntries {
 public:
  void Clear();
  // Entries of the index's keys, all of the first one's length.
  void Append(std::string_view key, int32_t record);
  size_t size() const { return records_.size(); }
  std::string_view key(size_t row) const;
  int32_t record(size_t row) const { return records_.at(row); }
  // The key as the index holds it: blank-padded or cut to the listed keys'
  // length, as the library pads a key it is given.
  std::string AsHeld(std::string_view key) const;
  // The row of an entry the index has just added with this key: after every
  // listed entry of a lower or an equal key (equal keys keep the order they
  // were added in).
  size_t RowOfAdded(std::string_view key) const;
  // The key is taken as held (AsHeld).
  void Insert(size_t row, std::string_view key, int32_t record);
  void Erase(size_t row);

 private:
  size_t length_ = 0;  // of every key; set by the first
  std::vector<char> keys_;
  std::vector<int32_t> records_;
};
