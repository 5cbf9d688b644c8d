#pragma once
// Books for the program's measures: a folder with the master pair and the
// funds "bench" (its n transactions of the library's workload, a NAV history
// entry for each, as the form adds them, and the master share balance they
// make) and "empty", made through the program and
// the library. Books are made once and copied for every run that changes
// them.

#include <cstdint>
#include <filesystem>

namespace bench {

std::filesystem::path MakeBooks(const std::filesystem::path& parent, int64_t n);
// A copy of the books' files in a fresh folder below parent.
std::filesystem::path CopyBooks(const std::filesystem::path& books,
                                const std::filesystem::path& parent);

}  // namespace bench
