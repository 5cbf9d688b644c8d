#include "data/fund_totals.h"

#include <algorithm>

#include "data/formatting.h"
#include "data/globals.h"
#include "data/number_text.h"

bool IsPurchaseAction(std::string_view action) {
  const std::string_view word = action.substr(0, std::min(action.find(' '), action.size()));
  return word == "Deposit" || word == "Reinvest";
}

namespace {

// The text begins with the word, followed by a blank or its end.
bool FirstWordIs(const char* text, const char* word) {
  std::size_t i = 0;
  for (; word[i] != '\0'; ++i) {
    if (text[i] != word[i]) return false;
  }
  return text[i] == ' ' || text[i] == '\0';
}

}  // namespace

bool IsPurchaseAction(const char* action) {
  return FirstWordIs(action, "Deposit") || FirstWordIs(action, "Reinvest");
}

FundTotals::FundTotals(double shares, double purchases, double dollarsInFund)
    : shares_(WholeUnits(shares, kShareDecimals)),
      purchases_(WholeUnits(purchases, kDollarDecimals)),
      dollarsInFund_(WholeUnits(dollarsInFund, kDollarDecimals)) {}

void FundTotals::Add(std::string_view action, double dollars, double shares) {
  if (IsPurchaseAction(action)) {
    AddPurchase(dollars, shares);
  } else {
    AddWithdrawal(dollars, shares);
  }
}

void FundTotals::Remove(std::string_view action, double dollars, double shares) {
  Add(action, -dollars, -shares);
}

void FundTotals::SetShares(double shares) {
  shares_ = WholeUnits(shares, kShareDecimals);
}

FundTotals RegistryTotals() {
  return FundTotals(TotalShares, TotalPurchases, DollarsInFund);
}

void SetRegistryTotals(const FundTotals& totals) {
  TotalShares = totals.shares();
  TotalPurchases = totals.purchases();
  DollarsInFund = totals.dollarsInFund();
}

std::string GrowthPercentText(double dollarsInFund, double cashValue) {
  const float hundred = 100.0f;
  std::string percentage = "0.00";
  if (dollarsInFund != 0)
    percentage = ShownNumber((cashValue / dollarsInFund) * hundred - hundred, 10, 2);
  return percentage + " %";
}
