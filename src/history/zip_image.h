#pragma once
// Zip files made and read in memory (libzip), so that the program writes
// and reads their bytes through its own file calls.

#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace history {

// File name -> bytes.
using ZipEntries = std::map<std::string, std::string>;

// A zip holding the entries, each stamped with `stamp` (so that the same
// books on the same day give the same bytes). Nothing when libzip failed.
std::optional<std::string> MakeZip(const ZipEntries& entries, std::time_t stamp);
// The entries of a zip; nothing when the bytes are no zip or an entry
// cannot be read whole.
std::optional<ZipEntries> ReadZip(const std::string& bytes);

}  // namespace history
