#pragma once
// A CSV file of a fund's NAV history for the import benchmarks.

#include <cstdint>
#include <filesystem>

namespace bench {

// rows (date, NAV) pairs: the dates go round the years the books hold, the
// NAV climbs by a cent a day, so that a day met again has the NAV it had
// (an import keeps such a repeat, and refuses a day given two NAVs).
void WriteNavFile(const std::filesystem::path& file, int64_t rows);

}  // namespace bench
