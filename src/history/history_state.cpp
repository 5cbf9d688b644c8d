#include "history/history_state.h"

#include <algorithm>
#include <map>

namespace history {

namespace {

using Places = std::map<uint64_t, const HistoryEntry*>;

// The entry at a place, of that kind; null when trimmed off (a stack's
// bottom). False when the place should hold one and does not.
bool Find(const Places& places, const HistoryHeader& header, uint64_t place, HistoryKind kind,
          const HistoryEntry** found) {
  *found = nullptr;
  if (place == kNoPlace || place < header.base) return true;
  const auto at = places.find(place);
  if (at == places.end() || at->second->kind != kind) return false;
  *found = at->second;
  return true;
}

// Does entry's tail follow from the tip before it?
bool Follows(const Places& places, const HistoryHeader& header, const HistoryTip& before,
             const HistoryEntry& entry) {
  HistoryTip want = before;
  const HistoryEntry* step = nullptr;
  switch (entry.kind) {
    case HistoryKind::kOperation:
      want = {entry.number, entry.place, kNoPlace};
      if (entry.below != before.doneTop) return false;
      break;
    case HistoryKind::kUndo:
      if (entry.target != before.doneTop || entry.below != before.undoneTop ||
          !Find(places, header, entry.target, HistoryKind::kOperation, &step) || step == nullptr)
        return false;
      want.doneTop = step->below;
      want.undoneTop = entry.place;
      break;
    case HistoryKind::kRedo:
      if (entry.target != before.undoneTop ||
          !Find(places, header, entry.target, HistoryKind::kUndo, &step) || step == nullptr)
        return false;
      want.doneTop = step->target;
      want.undoneTop = step->below;
      break;
  }
  return entry.after == want;
}

}  // namespace

HistoryState StateOf(const HistoryContents& contents, bool* sound) {
  HistoryState state;
  Places places;
  for (const HistoryEntry& entry : contents.entries) places[entry.place] = &entry;
  bool ok = true;
  for (size_t i = 1; ok && i < contents.entries.size(); ++i)
    ok = Follows(places, contents.header, contents.entries[i - 1].after, contents.entries[i]);
  if (ok && !contents.entries.empty()) {
    const HistoryTip& tip = contents.entries.back().after;
    state.lastNumber = tip.lastNumber;
    // Each link goes to an earlier entry, so that a damaged one cannot loop.
    const HistoryEntry* at = nullptr;
    uint64_t limit = kNoPlace;
    for (uint64_t place = tip.doneTop; ok; place = at->below) {
      ok = (place == kNoPlace || place < limit) &&
           Find(places, contents.header, place, HistoryKind::kOperation, &at);
      if (!ok || at == nullptr) break;
      state.done.push_back(at);
      limit = place;
    }
    limit = kNoPlace;
    for (uint64_t place = tip.undoneTop; ok; place = at->below) {
      const HistoryEntry* op = nullptr;
      ok = (place == kNoPlace || place < limit) &&
           Find(places, contents.header, place, HistoryKind::kUndo, &at);
      if (!ok || at == nullptr) break;
      ok = Find(places, contents.header, at->target, HistoryKind::kOperation, &op);
      if (ok && op != nullptr) state.undone.push_back(op);
      limit = place;
    }
    std::reverse(state.done.begin(), state.done.end());
    std::reverse(state.undone.begin(), state.undone.end());
  }
  if (!ok) {
    state.done.clear();
    state.undone.clear();
  }
  if (sound != nullptr) *sound = ok;
  return state;
}

std::string UndoItemText(const HistoryEntry* next) {
  return next == nullptr ? "&Undo" : "&Undo " + next->what;
}

std::string RedoItemText(const HistoryEntry* next) {
  return next == nullptr ? "&Redo" : "&Redo " + next->what;
}

}  // namespace history
