#include "fund_files_probe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/softc/softc.h"
#include "support/index_walk.h"

namespace funds_test {
namespace {

constexpr int kMasterHeaderLength = 161;
constexpr int kMasterRecordLength = 34;

// The library is started for one probe and stopped again, so that the next
// run of the program starts it afresh.
class Library {
 public:
  Library() { SCDINIT(20, 0); }
  ~Library() { SCDTERM(); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

int16_t OpenTable(const std::filesystem::path& file) {
  int16_t handle = -1;
  const int16_t result = SCDDOPENX(&handle, file.c_str(), 0);
  EXPECT_EQ(result, 0) << "cannot open " << file;
  return handle;
}

template <class Change>
void ChangeMasterRecord(const std::filesystem::path& dir, int32_t record, Change change) {
  Library library;
  const int16_t table = OpenTable(dir / "ACCOUNTS.DBF");
  ASSERT_GE(SCDDRGET(table, record), 0) << "no master record " << record;
  change(table);
  ASSERT_EQ(SCDDRPUT(table, &record, SC_UPDATE), 0);
  SCDDCLOSE(table);
}

}  // namespace

std::vector<DetailsRecord> ReadDetailsRecords(const std::filesystem::path& dir) {
  std::vector<DetailsRecord> records;
  if (!std::filesystem::exists(dir / "FUNDINFO.DBF")) return records;
  Library library;
  const int16_t table = OpenTable(dir / "FUNDINFO.DBF");
  for (int32_t n = 1;; ++n) {
    const int16_t got = SCDDRGET(table, n);
    if (got < 0) break;
    char name[8] = {}, title[64] = {}, ticker[16] = {};
    SCDDFGETS(table, 0, name);
    SCDDFGETS(table, 1, title);
    SCDDFGETS(table, 2, ticker);
    records.push_back({got == SC_DELETED, name, title, ticker});
  }
  SCDDCLOSE(table);
  return records;
}

std::vector<MasterRecord> ReadMasterRecords(const std::filesystem::path& dir) {
  Library library;
  const int16_t table = OpenTable(dir / "ACCOUNTS.DBF");
  std::vector<MasterRecord> records;
  for (int32_t n = 1;; ++n) {
    const int16_t got = SCDDRGET(table, n);
    if (got < 0) break;
    MasterRecord record;
    record.deleted = got == SC_DELETED;
    char name[13] = {};
    char navText[8] = {};
    char trend[2] = {};
    SCDDFGET(table, 0, name);
    SCDDFGETS(table, 1, navText);
    SCDDFGET(table, 1, &record.nav);
    SCDDFGET(table, 2, &record.shares);
    SCDDFGET(table, 3, trend);
    record.name = name;
    record.navText = navText;
    record.trend = trend;
    records.push_back(record);
  }
  SCDDCLOSE(table);
  return records;
}

std::vector<IndexEntry> ReadIndex(const std::filesystem::path& indexFile) {
  Library library;
  int16_t index = -1;
  EXPECT_EQ(SCDCOPENX(&index, indexFile.c_str(), 0), 0) << "cannot open " << indexFile;
  std::vector<IndexEntry> entries;
  for (const auto& [key, record] : testing_support::EntriesOf(index))
    entries.push_back({key, record});
  SCDCCLOSE(index);
  return entries;
}

std::vector<NavEntry> ReadNavHistory(const std::filesystem::path& dir, const std::string& stem) {
  Library library;
  const int16_t table = OpenTable(dir / (stem + ".nav"));
  int16_t index = -1;
  EXPECT_EQ(SCDCOPENX(&index, (dir / (stem + ".nax")).c_str(), 0), 0);
  std::vector<NavEntry> entries;
  for (const auto& [key, record] : testing_support::EntriesOf(index)) {
    EXPECT_EQ(SCDDRGET(table, record), 0);
    NavEntry entry;
    char date[9] = {};
    SCDDFGET(table, 0, date);
    SCDDFGET(table, 1, &entry.nav);
    entry.date = date;
    entries.push_back(entry);
  }
  SCDCCLOSE(index);
  SCDDCLOSE(table);
  return entries;
}

char MasterDeletionFlag(const std::filesystem::path& dir, int32_t record) {
  const std::string bytes = ReadFile(dir / "ACCOUNTS.DBF");
  const size_t at = kMasterHeaderLength + static_cast<size_t>(record - 1) * kMasterRecordLength;
  if (at >= bytes.size()) {
    ADD_FAILURE() << "ACCOUNTS.DBF has no record " << record;
    return '\0';
  }
  return bytes[at];
}

std::string PresentFundFiles(const std::filesystem::path& dir, const std::string& stem) {
  std::string present;
  for (const char* extension : {".dbf", ".ntx", ".nav", ".nax"}) {
    if (std::filesystem::is_regular_file(dir / (stem + extension))) present += extension;
  }
  return present;
}

void SetMasterShares(const std::filesystem::path& dir, int32_t record, double shares) {
  ChangeMasterRecord(dir, record,
                     [&](int16_t table) { ASSERT_EQ(SCDDFPUT(table, 2, &shares), 0); });
}

void SetMasterName(const std::filesystem::path& dir, int32_t record, const std::string& name) {
  ChangeMasterRecord(dir, record,
                     [&](int16_t table) { ASSERT_EQ(SCDDFPUT(table, 0, name.c_str()), 0); });
}

void MarkMasterDeleted(const std::filesystem::path& dir, int32_t record) {
  Library library;
  const int16_t table = OpenTable(dir / "ACCOUNTS.DBF");
  ASSERT_EQ(SCDDRDEL(table, record), 0);
  SCDDCLOSE(table);
}

}  // namespace funds_test
