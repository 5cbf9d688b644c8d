#include "analysis/chart_span.h"

#include <algorithm>

#include "analysis/day_numbers.h"

std::optional<std::pair<int, int>> DaysShown(const HistoryChart& chart, ChartSpan span) {
  if (!chart.firstDay || !chart.lastDay) return std::nullopt;
  const int first = *chart.firstDay, last = *chart.lastDay;
  int from = first;
  switch (span) {
    case ChartSpan::kOneYear:
      from = YearsBefore(last, 1);
      break;
    case ChartSpan::kThreeYears:
      from = YearsBefore(last, 3);
      break;
    case ChartSpan::kFiveYears:
      from = YearsBefore(last, 5);
      break;
    case ChartSpan::kSinceFirstPurchase:
      from = chart.firstTransaction.value_or(first);
      break;
    case ChartSpan::kAll:
      break;
  }
  return std::pair{std::clamp(from, first, last), last};
}
