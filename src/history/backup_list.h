#pragma once
// The backups of the books a restore can take, newest first: the automatic
// backups (backup/auto/*.zip) and the folders of Check Books' copies
// (backup/YYYYMMDD-HHMMSS), each with its day, its size and its funds.

#include <cstdint>
#include <string>
#include <vector>

namespace history {

struct BackupListing {
  std::string path;                // "backup/auto/2026-12-20.zip", relative to the books
  std::string when;                // "12/20/26", with the time for Check Books' copies
  uint64_t size = 0;               // the zip's bytes, or the copies' together
  std::vector<std::string> funds;  // the fund tables it holds ("!abc.dbf"); empty when unreadable
  bool readable = true;            // a zip whose directory could not be read is still listed
  std::string sortKey;
};

std::vector<BackupListing> ListBackups();

// "12/20/26  backup/auto/2026-12-20.zip  2,345 bytes  !abc.dbf, !def.dbf"
std::string ListingText(const BackupListing& listing);

}  // namespace history
