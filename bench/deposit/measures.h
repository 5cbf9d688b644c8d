#pragma once
// What each part of bench_deposit measures, and where.

#include <filesystem>
#include <string>

#include "workload.h"  // Seconds

namespace bench {

struct Measure {
  double seconds_per_change = 0;  // median of the rounds
  double syncs_per_change = 0;
  long syncs_at_close = 0;  // the checkpoint's, once per session
};

// A new empty folder below parent, removed by the caller.
std::filesystem::path FreshFolder(const std::filesystem::path& parent, const std::string& name);

}  // namespace bench
