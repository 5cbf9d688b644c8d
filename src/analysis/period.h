#pragma once
// The spans of time the returns are shown for.

#include <optional>
#include <string>

enum class Period { SinceFirst, LastYear, Last3Years, Last5Years };
inline constexpr Period kPeriods[] = {Period::SinceFirst, Period::LastYear, Period::Last3Years,
                                      Period::Last5Years};

// The day the period starts, the books as they stood at its end counted as
// before it; nothing for the whole history.
std::optional<int> PeriodStart(Period period, int today);
// "Since the first transaction", "Last year", "Last 3 years", "Last 5 years".
std::string PeriodName(Period period);
