#pragma once
// Control identifiers of the fund details dialog (FUNDDETAILS) and of its
// button in the fund list, shared by their templates and their classes.

enum FundDetailsControl : int {
  kFundDetailsButton = 206,  // "Fund &Details..." in the fund list
  kDetailsFileText = 221,    // the fund's file name
  kDetailsTitleEdit = 222,   // its full name
  kDetailsTickerEdit = 223,  // its ticker
};

// The fund list's headings are above its columns; the full name's column.
inline constexpr int kFundListNameHeading = 207;
