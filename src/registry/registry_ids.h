#pragma once
// The controls of the transaction form (template TRANSFORM) and the NAV
// trace (GRAPHDLG). The registry window's are in data/window_ids.h.

enum TransFormControl : int {
  kDateEdit = 701,
  kDollarsEdit = 702,
  kNavEdit = 703,
  kSharesEdit = 704,
  kTypeCombo = 705,
};

enum NavTraceControl : int {
  kTraceList = 576,  // the fund's NAV history, by date
  kTraceColumnShade = 102,
};
