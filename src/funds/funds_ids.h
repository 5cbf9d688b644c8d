#pragma once
// The controls of the new-fund dialog (template NEWFUND) and the NAV entry
// (NEWNAV). The fund list's are in data/window_ids.h.

enum NewFundControl : int {
  kFundNameEdit = 101,
  kFundNameShade = 102,
};

enum NewNavControl : int {
  kNewNavEdit = 501,
};
