#pragma once
// What the gains are shown or printed for: a year, or the holdings today,
// by a basis method; and the two lists that choose it, which the dialog and
// the choice before printing share.

#include <optional>
#include <string>
#include <vector>

#include "gains/basis_method.h"
#include "platform/win/windows.h"

struct GainsView {
  std::optional<int> year;  // nothing: held today
  BasisMethod method = BasisMethod::Average;
};

inline constexpr const char* kHeldTodayRow = "Held today";

// Fills the year list (the years, then "Held today") and the method list,
// and selects the first year (held today when there is none) and the method.
void FillViewChoices(HWND dialog, const std::vector<int>& years, BasisMethod method);
// The view the two lists choose; nothing while either has no selection.
std::optional<GainsView> ChosenView(HWND dialog, const std::vector<int>& years);
