#pragma once
// The index entries behind the rows of the registry's list, row by row: the
// key and the record number of each listed transaction, in index order. With
// them the list takes a stored transaction in place, at the row a walk of
// the index would list it at, instead of walking the whole index again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ListedEntry {
  std::string key;  // as the index holds it (its key length)
  int32_t record = 0;
};

class ListedEntries {
 public:
  void Clear() { entries_.clear(); }
  void Append(std::string_view key, int32_t record);
  size_t size() const { return entries_.size(); }
  const ListedEntry& at(size_t row) const { return entries_.at(row); }
  // The key as the index holds it: blank-padded or cut to the listed keys'
  // length, as the library pads a key it is given.
  std::string AsHeld(std::string_view key) const;
  // The row of an entry the index has just added with this key: after every
  // listed entry of a lower or an equal key (equal keys keep the order they
  // were added in).
  size_t RowOfAdded(std::string_view key) const;
  void Insert(size_t row, ListedEntry entry);
  void Erase(size_t row);

 private:
  std::vector<ListedEntry> entries_;
};
