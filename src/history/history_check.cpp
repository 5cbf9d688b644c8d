#include "history/history_check.h"

#include "history/history_log.h"
#include "history/history_state.h"

namespace history {

std::string HistoryProblem() {
  bool readable = true, sound = true;
  const HistoryContents contents = ReadHistory(&readable);
  if (!readable) return "cannot be read: Undo and Redo are not offered";
  if (contents.damaged && !contents.hasHeader)
    return "is damaged at its start: Undo is not offered";
  if (contents.damaged) {
    return "is damaged after its first " + std::to_string(contents.entries.size()) +
           " entries: Undo reaches only the operations before the damage";
  }
  StateOf(contents, &sound);
  if (!sound) return "has an undo or redo that does not follow its operations: Undo is not offered";
  return {};
}

}  // namespace history
