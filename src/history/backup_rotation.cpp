#include "history/backup_rotation.h"

#include <map>

namespace history {
namespace {

// The Monday that begins the week of the day (1970-01-01 was a Thursday).
int WeekOf(int day) {
  const int sinceMonday = ((day + 3) % 7 + 7) % 7;
  return day - sinceMonday;
}

// Months counted from year 0.
int MonthOf(int day) {
  const platform::CivilDate date = platform::CivilDateOfDayNumber(day);
  return date.year * 12 + date.month - 1;
}

}  // namespace

std::set<int> BackupsToKeep(const std::set<int>& days, int today) {
  std::set<int> kept;
  int daily = 0;
  for (auto it = days.rbegin(); it != days.rend() && daily < kDailyBackups; ++it, ++daily)
    kept.insert(*it);
  // The newest of each week and month: walking from the newest, the first
  // met of each.
  std::map<int, int> newestOfWeek, newestOfMonth;
  for (auto it = days.rbegin(); it != days.rend(); ++it) {
    newestOfWeek.try_emplace(WeekOf(*it), *it);
    newestOfMonth.try_emplace(MonthOf(*it), *it);
  }
  const int thisWeek = WeekOf(today);
  for (const auto& [week, day] : newestOfWeek) {
    const int weeksBack = (thisWeek - week) / 7;
    if (weeksBack >= 1 && weeksBack <= kWeeklyBackups) kept.insert(day);
  }
  const int thisMonth = MonthOf(today);
  for (const auto& [month, day] : newestOfMonth) {
    const int monthsBack = thisMonth - month;
    if (monthsBack >= 1 && monthsBack <= kMonthlyBackups) kept.insert(day);
  }
  return kept;
}

}  // namespace history
