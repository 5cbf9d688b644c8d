#include "registry_files.h"

#include <array>

#include "platform/softc/softc.h"
#include "support/index_walk.h"

namespace registry_test {

Library::Library() {
  SCDINIT(20, 0);
}
Library::~Library() {
  SCDTERM();
}

std::vector<Record> ReadTable(const std::filesystem::path& file, int fieldCount) {
  std::vector<Record> records;
  int16_t table = -1;
  if (SCDDOPENX(&table, file.c_str(), 0) < 0) return records;
  for (int32_t number = 1;; ++number) {
    const int16_t result = SCDDRGET(table, number);
    if (result < 0) break;
    Record record;
    record.deleted = result == SC_DELETED;
    for (int16_t field = 0; field < fieldCount; ++field) {
      std::array<char, 64> text{};
      SCDDFGETS(table, field, text.data());
      record.fields.emplace_back(text.data());
    }
    records.push_back(record);
  }
  SCDDCLOSE(table);
  return records;
}

std::vector<IndexEntry> ReadIndex(const std::filesystem::path& file) {
  std::vector<IndexEntry> entries;
  for (const auto& [key, record] : testing_support::IndexFileEntries(file))
    entries.push_back({key, record});
  return entries;
}

std::optional<MasterRecord> FindMaster(const std::filesystem::path& dir,
                                       const std::string& fileName) {
  for (const Record& record : ReadTable(dir / "ACCOUNTS.DBF", 4)) {
    const std::string& name = record.fields[0];
    if (record.deleted || name.substr(0, name.find(' ')) != fileName) continue;
    return MasterRecord{record.fields[1], record.fields[2], record.fields[3]};
  }
  return std::nullopt;
}

}  // namespace registry_test
