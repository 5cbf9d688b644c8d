#include "analysis/money_weighted.h"

#include <cmath>

#include "analysis/xirr_solver.h"

namespace detail = analysis_detail;

std::optional<double> AnnualMoneyWeightedReturn(const std::vector<DatedAmount>& flows) {
  std::vector<int> days;
  std::vector<double> amounts;
  days.reserve(flows.size());
  amounts.reserve(flows.size());
  for (const DatedAmount& f : flows) {
    days.push_back(f.day);
    amounts.push_back(f.amount);
  }
  const auto logReturn = detail::SingleLogReturn(detail::FlowSchedule(days, amounts));
  if (!logReturn) return std::nullopt;
  return std::expm1(*logReturn);
}

double RateOverDays(double annualRate, int days) {
  return std::expm1(std::log1p(annualRate) * days / detail::kDaysPerYear);
}

double AnnualRateOf(double periodRate, int days) {
  if (days <= 0) return periodRate;
  return std::expm1(std::log1p(periodRate) * detail::kDaysPerYear / days);
}
