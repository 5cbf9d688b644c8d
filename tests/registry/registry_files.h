#pragma once
// Reading a run's files back with the database library, after the run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace registry_test {

// The library, initialised for the life of the object.
class Library {
 public:
  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

struct IndexEntry {
  std::string key;
  int32_t record;
  bool operator==(const IndexEntry&) const = default;
};

// Every record of a table, each field as its stored text, with its deletion mark.
struct Record {
  std::vector<std::string> fields;
  bool deleted = false;
};

std::vector<Record> ReadTable(const std::filesystem::path& file, int fieldCount);
std::vector<IndexEntry> ReadIndex(const std::filesystem::path& file);

// The master record whose name (cut at its first blank) is fileName, exactly.
struct MasterRecord {
  std::string nav;  // stored texts, leading blanks included
  std::string shares;
  std::string trend;
};
std::optional<MasterRecord> FindMaster(const std::filesystem::path& dir,
                                       const std::string& fileName);

}  // namespace registry_test
