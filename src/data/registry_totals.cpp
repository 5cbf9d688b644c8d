#include "data/registry_totals.h"

#include <cstdlib>
#include <string>

#include "data/field_values.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "data/item_text.h"
#include "data/number_text.h"
#include "data/window_ids.h"

namespace {

// Growth is computed from the texts on screen, read with room for 58.
constexpr int kGrowthTextRoom = 58;

std::string TwoDecimalText(double value) {
  return ShownNumber(value, 10, 2);
}

}  // namespace

void ShowFundTotals() {
  SetDlgItemText(TransListWnd, kPurchasesField, TwoDecimalText(TotalPurchases).c_str());
  SetDlgItemText(TransListWnd, kDollarsInFundField, TwoDecimalText(DollarsInFund).c_str());
}

void ShowGrowth() {
  const double dollars =
      std::strtod(ItemText(TransListWnd, kDollarsInFundField, kGrowthTextRoom).c_str(), nullptr);
  const double cash =
      std::strtod(ItemText(TransListWnd, kCashValueField, kGrowthTextRoom).c_str(), nullptr);
  SetDlgItemText(TransListWnd, kGrowthPercentField, GrowthPercentText(dollars, cash).c_str());
  // Both texts hold cents: their difference is taken in cents too.
  SetDlgItemText(TransListWnd, kGrowthDollarsField,
                 TwoDecimalText(SumInDecimals(cash, -dollars, kDollarsField.decimals)).c_str());
}
