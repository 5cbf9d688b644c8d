#include "gains/gains_view.h"

#include <iterator>

#include "gains/gains_ids.h"

namespace {

void AddRow(HWND dialog, int list, const std::string& text) {
  SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::optional<std::size_t> Selected(HWND dialog, int list) {
  const LRESULT row = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR || row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

}  // namespace

void FillViewChoices(HWND dialog, const std::vector<int>& years, BasisMethod method) {
  for (int year : years) AddRow(dialog, kGainsYearList, std::to_string(year));
  AddRow(dialog, kGainsYearList, kHeldTodayRow);
  for (BasisMethod m : kBasisMethods) AddRow(dialog, kGainsMethodList, MethodName(m));
  SendDlgItemMessage(dialog, kGainsYearList, LB_SETCURSEL, 0, 0);
  SendDlgItemMessage(dialog, kGainsMethodList, LB_SETCURSEL, method == BasisMethod::Fifo ? 1 : 0,
                     0);
}

std::optional<GainsView> ChosenView(HWND dialog, const std::vector<int>& years) {
  const auto year = Selected(dialog, kGainsYearList);
  const auto method = Selected(dialog, kGainsMethodList);
  if (!year || !method || *year > years.size() || *method >= std::size(kBasisMethods))
    return std::nullopt;
  GainsView view;
  if (*year < years.size()) view.year = years[*year];
  view.method = kBasisMethods[*method];
  return view;
}
