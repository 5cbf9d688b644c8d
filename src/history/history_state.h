#pragma once
// Where the books stand in their history: the operations done, the newest
// last (Undo takes back the last), and those undone since the last new
// operation, the next to redo last.

#include <string>
#include <vector>

#include "history/history_log.h"

namespace history {

struct HistoryState {
  std::vector<const HistoryEntry*> done;
  std::vector<const HistoryEntry*> undone;
  uint32_t lastNumber = 0;  // the newest operation's number
};

// Replays the entries; an undo or redo that names another operation than
// the one due makes the state unknown (`sound` false) and nothing steps.
HistoryState StateOf(const std::vector<HistoryEntry>& entries, bool* sound = nullptr);

// "&Undo Deposit of 12/22/26 in !abc.dbf", or "&Undo" when there is none.
std::string UndoItemText(const HistoryState& state);
std::string RedoItemText(const HistoryState& state);

}  // namespace history
