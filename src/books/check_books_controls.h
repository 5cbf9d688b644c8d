#pragma once
// The controls of the Check Books dialog (template CHECKBOOKS).

enum CheckBooksControl : int {
  kCheckSummary = 951,   // what the check found, in one line
  kCheckFindings = 952,  // one row per finding (after a repair: its changes, then the findings)
  kCheckRepair = 953,    // Repair, after a confirmation
};
