#pragma once
// The controls of the new-fund dialog (template NEWFUND), the NAV entry
// (NEWNAV) and the fund details (FUNDDETAILS), with the fund list's that
// only this folder uses. The fund list's others are in data/window_ids.h.

enum NewFundControl : int {
  kFundNameEdit = 101,
  kFundNameShade = 102,
  kFundFileNote = 103,  // the file the name gives, when it is not the name as typed
};

enum NewNavControl : int {
  kNewNavEdit = 501,
};

enum FundDetailsControl : int {
  kFundDetailsButton = 206,    // "Fund &Details..." in the fund list
  kFundListNameHeading = 207,  // the fund list's heading over the full names
  kDetailsFileText = 221,      // the fund's file name
  kDetailsTitleEdit = 222,     // its full name
  kDetailsTickerEdit = 223,    // its ticker
  kDetailsShade = 224,
};
