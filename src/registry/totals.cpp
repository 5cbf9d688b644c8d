#include "registry/totals.h"

#include <cstdlib>
#include <string>

#include "data/field_values.h"
#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/item_text.h"
#include "data/number_text.h"

namespace {

// Growth is computed from the texts on screen, read with room for 58.
constexpr int kGrowthTextRoom = 58;

std::string TwoDecimalText(double value) {
  return ShownNumber(value, 10, 2);
}

}  // namespace

bool IsPurchaseAction(std::string_view action) {
  const std::string word = FirstWord(action);
  return word == "Deposit" || word == "Reinvest";
}

double AddDollars(double total, double amount) {
  return SumInDecimals(total, amount, kDollarsField.decimals);
}

double AddShares(double total, double amount) {
  return SumInDecimals(total, amount, kSharesField.decimals);
}

void ShowFundTotals() {
  SetDlgItemText(TransListWnd, 611, TwoDecimalText(TotalPurchases).c_str());
  SetDlgItemText(TransListWnd, 612, TwoDecimalText(DollarsInFund).c_str());
}

std::string GrowthPercentText(double dollarsInFund, double cashValue) {
  const float hundred = 100.0f;
  std::string percentage = "0.00";
  if (dollarsInFund != 0)
    percentage = TwoDecimalText((cashValue / dollarsInFund) * hundred - hundred);
  return percentage + " %";
}

void ShowGrowth() {
  const double dollars = std::strtod(ItemText(TransListWnd, 612, kGrowthTextRoom).c_str(), nullptr);
  const double cash = std::strtod(ItemText(TransListWnd, 615, kGrowthTextRoom).c_str(), nullptr);
  SetDlgItemText(TransListWnd, 609, GrowthPercentText(dollars, cash).c_str());
  // Both texts hold cents: their difference is taken in cents too.
  SetDlgItemText(TransListWnd, 610, TwoDecimalText(AddDollars(cash, -dollars)).c_str());
}
