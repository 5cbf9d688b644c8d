#pragma once
// Reads a books folder back after a run, through the database library,
// and changes it by hand where a test needs a damaged or unusual set of files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace funds_test {

// Whole files as bytes.
using testing_support::ReadFile;

struct MasterRecord {
  bool deleted = false;
  std::string name;     // 12 characters with trailing blanks
  std::string navText;  // the stored field text, 7 characters
  double nav = 0;
  double shares = 0;
  std::string trend;
};

// A record of FUNDINFO.DBF, its fields as stored (blank-padded).
struct DetailsRecord {
  bool deleted = false;
  std::string name, title, ticker;
  bool operator==(const DetailsRecord&) const = default;
};

struct IndexEntry {
  std::string key;
  int32_t record = 0;
  bool operator==(const IndexEntry&) const = default;
};

struct NavEntry {
  std::string date;  // MM/DD/YY
  double nav = 0;
};

// Every record of ACCOUNTS.DBF, deleted ones included, by record number.
std::vector<MasterRecord> ReadMasterRecords(const std::filesystem::path& dir);
// Every record of FUNDINFO.DBF by record number; none when it is missing.
std::vector<DetailsRecord> ReadDetailsRecords(const std::filesystem::path& dir);
// The entries of an index file in index order.
std::vector<IndexEntry> ReadIndex(const std::filesystem::path& indexFile);
// The NAV history of a stem ("!abc") in index order.
std::vector<NavEntry> ReadNavHistory(const std::filesystem::path& dir, const std::string& stem);
// The deletion flag byte of master record n, read from the file's bytes.
char MasterDeletionFlag(const std::filesystem::path& dir, int32_t record);

// Which of the four files of a stem are present, as ".dbf.ntx..." text.
std::string PresentFundFiles(const std::filesystem::path& dir, const std::string& stem);

// Hand changes of a master record: its share balance, its name field, or
// its deletion mark (the index is left as it is).
void SetMasterShares(const std::filesystem::path& dir, int32_t record, double shares);
void SetMasterName(const std::filesystem::path& dir, int32_t record, const std::string& name);
void MarkMasterDeleted(const std::filesystem::path& dir, int32_t record);

}  // namespace funds_test
