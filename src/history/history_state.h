#pragma once
// Where the books stand in their history: the operations done, the newest
// last (Undo takes back the last), and those undone since the last new
// operation, the next to redo last; read from the whole file, by the
// History dialog and Check Books.

#include <string>
#include <vector>

#include "history/history_log.h"

namespace history {

struct HistoryState {
  std::vector<const HistoryEntry*> done;
  std::vector<const HistoryEntry*> undone;
  uint32_t lastNumber = 0;  // the newest operation's number
};

// Follows the last entry's tops down through the entries. `sound` is false
// when an entry's tail does not follow from the one before it and the entry
// itself, or a place that is not trimmed off holds no entry of its kind: the
// state is then unknown and nothing steps.
HistoryState StateOf(const HistoryContents& contents, bool* sound = nullptr);

// "&Undo Deposit of 12/22/26 in !abc.dbf", or "&Undo" when there is none.
std::string UndoItemText(const HistoryEntry* next);
std::string RedoItemText(const HistoryEntry* next);

}  // namespace history
