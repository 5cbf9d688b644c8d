#pragma once
// Which automatic backups are kept: the 7 newest (one per day that had a
// change), then the newest of each of the 5 calendar weeks (Monday to
// Sunday) before this one, then the newest of each of the 12 calendar
// months before this one; every other one is removed. A backup the rule
// drops would be dropped on every later day too, so a rotation cut short
// is completed by the next.

#include <set>
#include <vector>

#include "platform/clock/calendar.h"

namespace history {

inline constexpr int kDailyBackups = 7;
inline constexpr int kWeeklyBackups = 5;
inline constexpr int kMonthlyBackups = 12;

// Day numbers (platform::DayNumberOf) of the backups there are, and of
// today; the ones to keep.
std::set<int> BackupsToKeep(const std::set<int>& days, int today);

}  // namespace history
