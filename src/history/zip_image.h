#pragma once
// Zip files made and read in memory (libzip), so that the program writes
// and reads their bytes through its own file calls.

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace history {

// File name -> bytes.
using ZipEntries = std::map<std::string, std::string>;

// A zip holding the entries, each stamped with `stamp` (so that the same
// books on the same day give the same bytes). Nothing when libzip failed.
std::optional<std::string> MakeZip(const ZipEntries& entries, std::time_t stamp);
// The entries of a zip; nothing when the bytes are no zip or an entry
// cannot be read whole.
std::optional<ZipEntries> ReadZip(const std::string& bytes);

// A zip read only when every entry's name is admitted and their sizes,
// as the zip's directory tells them, come to at most `maxTotal`: both
// checked before any entry is unpacked, so that a zip that would unpack
// into far more than it says is refused without filling the memory.
struct ZipCheck {
  uint64_t maxTotal = UINT64_MAX;
  std::function<bool(const std::string& name)> admits;  // none: every name
  bool unpack = true;                                   // false: the directory alone is read
};
struct ZipRead {
  enum Fault { kNone, kNoZip, kNameRefused, kTooLarge, kDamaged } fault = kNone;
  std::string name;    // kNameRefused: the entry's; kDamaged: the one that could not be read
  uint64_t total = 0;  // the sizes the directory tells, summed
  std::vector<std::string> names;  // the directory's, as far as it was read
  ZipEntries entries;              // kNone, when unpacked
};
ZipRead ReadZipChecked(const std::string& bytes, const ZipCheck& check);

// The names in a zip's directory, none unpacked; nothing when no zip.
std::optional<std::vector<std::string>> ZipNames(const std::string& bytes);

}  // namespace history
