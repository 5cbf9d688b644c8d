#pragma once
// The span of days a chart shows: the last one, one, three or five years
// back from its last day, the time since the first purchase (the holding
// period, shown first), or all of it (a NAV history may reach back decades
// before the first purchase).

#include <optional>
#include <utility>

#include "analysis/history_chart.h"

enum class ChartSpan { kOneYear, kThreeYears, kFiveYears, kSinceFirstPurchase, kAll };

inline constexpr ChartSpan kDefaultChartSpan = ChartSpan::kSinceFirstPurchase;

// The first and last day shown, within the chart's own days; nothing when
// the chart has no point. Without a dated transaction the time since the
// first purchase is all of it.
std::optional<std::pair<int, int>> DaysShown(const HistoryChart& chart, ChartSpan span);
