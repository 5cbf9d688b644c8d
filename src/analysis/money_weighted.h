#pragma once
// The money-weighted return: the annual rate at which the dated flows of
// money, the holding's value at the end among them, are worth nothing today
// (XIRR, actual days over 365).

#include <optional>
#include <vector>

struct DatedAmount {
  int day;        // day number
  double amount;  // money put in: negative; taken out, or held at the end: positive
};

// The annual rate r (0.1 for 10 %) at which the amounts, each discounted by
// (1 + r) to the power of its days since the first over 365, sum to 0.
// Nothing when no such rate lies between -99.99 % and +1 000 000 %, or more
// than one does (the return is then undefined).
std::optional<double> AnnualMoneyWeightedReturn(const std::vector<DatedAmount>& flows);

// An annual rate as the rate over `days` days: (1 + r)^(days / 365) - 1.
double RateOverDays(double annualRate, int days);
// A rate over `days` days as an annual rate.
double AnnualRateOf(double periodRate, int days);
