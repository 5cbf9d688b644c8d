#pragma once
// The controls of the History dialog (template HISTORY).

enum HistoryControl : int {
  kHistoryNote = 1420,        // how many operations Undo can reach
  kHistoryList = 1421,        // the operations, newest first: when, what, which file
  kHistoryUndoToHere = 1422,  // undoes the newest ones down to the one chosen
};
