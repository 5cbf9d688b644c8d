#include "data/registry_totals.h"

#include <cstdlib>
#include <string>

#include "data/field_values.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "data/number_text.h"

namespace {

// Growth is computed from the texts on screen, read with room for 58.
constexpr int kGrowthTextRoom = 58;

std::string TwoDecimalText(double value) {
  return ShownNumber(value, 10, 2);
}

double ShownValue(int field) {
  char text[kGrowthTextRoom] = "";
  GetDlgItemText(TransListWnd, field, text, kGrowthTextRoom);
  return std::strtod(text, nullptr);
}

}  // namespace

void ShowFundTotals() {
  SetDlgItemText(TransListWnd, 611, TwoDecimalText(TotalPurchases).c_str());
  SetDlgItemText(TransListWnd, 612, TwoDecimalText(DollarsInFund).c_str());
}

void ShowGrowth() {
  const double dollars = ShownValue(612);
  const double cash = ShownValue(615);
  SetDlgItemText(TransListWnd, 609, GrowthPercentText(dollars, cash).c_str());
  // Both texts hold cents: their difference is taken in cents too.
  SetDlgItemText(TransListWnd, 610,
                 TwoDecimalText(SumInDecimals(cash, -dollars, kDollarsField.decimals)).c_str());
}
