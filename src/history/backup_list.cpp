#include "history/backup_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "data/fund_details.h"
#include "data/fund_files.h"
#include "history/auto_backup.h"
#include "history/zip_image.h"

namespace history {
namespace {

bool Digits(const std::string& text, size_t from, size_t count) {
  if (text.size() < from + count) return false;
  return std::all_of(text.begin() + static_cast<long>(from),
                     text.begin() + static_cast<long>(from + count),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A fund's table: a .dbf that is neither the master nor the fund details.
bool IsFundTable(const std::string& name) {
  const std::string upper = Upper(name);
  return upper.size() > 4 && upper.substr(upper.size() - 4) == ".DBF" &&
         upper != Upper(kMasterFile) && upper != Upper(kDetailsFile);
}

std::vector<std::string> FundsOf(const std::vector<std::string>& names) {
  std::vector<std::string> funds;
  for (const std::string& name : names)
    if (IsFundTable(name)) funds.push_back(name);
  std::sort(funds.begin(), funds.end());
  return funds;
}

// "2026-12-20.zip" (the day's), "2026-12-20-3.zip" (the books before a
// restore): the day as written "12/20/26", and where it sorts.
std::optional<BackupListing> AutomaticZip(const std::string& name) {
  if (name.size() < 14 || name.substr(name.size() - 4) != ".zip" || !Digits(name, 0, 4) ||
      name[4] != '-' || !Digits(name, 5, 2) || name[7] != '-' || !Digits(name, 8, 2))
    return {};
  const std::string number = name.substr(10, name.size() - 14);  // "" or "-3"
  if (!number.empty() && (number[0] != '-' || !Digits(number, 1, number.size() - 1) ||
                          number.size() < 2 || number.size() > 7))
    return {};
  BackupListing listing;
  listing.path = std::string(kAutoBackupFolder) + "/" + name;
  listing.when = name.substr(5, 2) + "/" + name.substr(8, 2) + "/" + name.substr(2, 2);
  const std::string sequence = number.empty() ? "" : number.substr(1);
  listing.sortKey = name.substr(0, 4) + name.substr(5, 2) + name.substr(8, 2) +
                    (number.empty() ? "0" : "2") + std::string(6 - sequence.size(), '0') + sequence;
  return listing;
}

// "20261222-101500" or "20261222-101500-2": a folder of Check Books' copies.
std::optional<BackupListing> CopiesFolder(const std::string& name) {
  if (name.size() < 15 || !Digits(name, 0, 8) || name[8] != '-' || !Digits(name, 9, 6)) return {};
  const std::string again = name.substr(15);
  if (!again.empty() && (again[0] != '-' || again.size() < 2 || again.size() > 4 ||
                         !Digits(again, 1, again.size() - 1)))
    return {};
  BackupListing listing;
  listing.path = "backup/" + name;
  listing.when = name.substr(4, 2) + "/" + name.substr(6, 2) + "/" + name.substr(2, 2) + " " +
                 name.substr(9, 2) + ":" + name.substr(11, 2) + ":" + name.substr(13, 2);
  const std::string sequence = again.empty() ? "" : again.substr(1);
  listing.sortKey = name.substr(0, 8) + "1" + name.substr(9, 6) +
                    std::string(3 - sequence.size(), '0') + sequence;
  return listing;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

void DescribeZip(BackupListing& listing) {
  std::ifstream in(listing.path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  listing.size = bytes.size();
  const std::optional<std::vector<std::string>> names = ZipNames(bytes);
  listing.readable = names.has_value();
  if (names) listing.funds = FundsOf(*names);
}

void DescribeFolder(BackupListing& listing) {
  const std::vector<std::string> names = Entries(listing.path);
  for (const std::string& name : names) {
    struct stat st {};
    if (::lstat((listing.path + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      listing.size += static_cast<uint64_t>(st.st_size);
  }
  listing.funds = FundsOf(names);
}

bool IsRegular(const std::string& path, bool folder) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}

std::string WithSeparators(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

}  // namespace

std::vector<BackupListing> ListBackups() {
  std::vector<BackupListing> listings;
  for (const std::string& name : Entries(kAutoBackupFolder)) {
    std::optional<BackupListing> listing = AutomaticZip(name);
    if (!listing || !IsRegular(listing->path, false)) continue;
    DescribeZip(*listing);
    listings.push_back(std::move(*listing));
  }
  for (const std::string& name : Entries("backup")) {
    std::optional<BackupListing> listing = CopiesFolder(name);
    if (!listing || !IsRegular(listing->path, true)) continue;
    DescribeFolder(*listing);
    listings.push_back(std::move(*listing));
  }
  std::sort(listings.begin(), listings.end(),
            [](const BackupListing& a, const BackupListing& b) { return a.sortKey > b.sortKey; });
  return listings;
}

std::string ListingText(const BackupListing& listing) {
  std::string funds;
  for (const std::string& fund : listing.funds) funds += (funds.empty() ? "" : ", ") + fund;
  if (!listing.readable) funds = "(unreadable)";
  if (funds.empty()) funds = "no funds";
  return listing.when + "  " + listing.path + "  " + WithSeparators(listing.size) + " bytes  " +
         funds;
}

}  // namespace history
