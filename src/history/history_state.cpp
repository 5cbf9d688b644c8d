#include "history/history_state.h"

#include <map>

namespace history {

HistoryState StateOf(const std::vector<HistoryEntry>& entries, bool* sound) {
  HistoryState state;
  std::map<uint32_t, const HistoryEntry*> operations;
  bool ok = true;
  for (const HistoryEntry& entry : entries) {
    switch (entry.kind) {
      case HistoryKind::kOperation:
        operations[entry.number] = &entry;
        state.done.push_back(&entry);
        state.undone.clear();  // a new operation ends what could be redone
        state.lastNumber = std::max(state.lastNumber, entry.number);
        break;
      case HistoryKind::kUndo:
        if (state.done.empty() || state.done.back()->number != entry.number) {
          ok = false;
          break;
        }
        state.undone.push_back(state.done.back());
        state.done.pop_back();
        break;
      case HistoryKind::kRedo:
        if (state.undone.empty() || state.undone.back()->number != entry.number) {
          ok = false;
          break;
        }
        state.done.push_back(state.undone.back());
        state.undone.pop_back();
        break;
    }
    if (!ok) break;
  }
  if (!ok) {
    state.done.clear();
    state.undone.clear();
  }
  if (sound != nullptr) *sound = ok;
  return state;
}

std::string UndoItemText(const HistoryState& state) {
  return state.done.empty() ? "&Undo" : "&Undo " + state.done.back()->what;
}

std::string RedoItemText(const HistoryState& state) {
  return state.undone.empty() ? "&Redo" : "&Redo " + state.undone.back()->what;
}

}  // namespace history
