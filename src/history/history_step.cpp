#include "history/history_step.h"

#include "data/fund_files.h"
#include "data/globals.h"
#include "history/history_log.h"
#include "history/operation_record.h"
#include "platform/softc/softc.h"

namespace history {

namespace {

// Does the file hold `expected` in the changed ranges (with its size)?
bool Holds(const softc::FileChange& change, bool expectAfter) {
  const softc::FileSide& side = expectAfter ? change.after : change.before;
  uint64_t size = 0;
  const int16_t sized = softc::FileSizeOf(change.name, &size);
  if (sized == SC_NOFILE) return !side.exists;
  if (sized != SC_SUCCESS || !side.exists || size != side.size) return false;
  for (const softc::ChangedRange& range : change.ranges) {
    const std::string& want = expectAfter ? range.after : range.before;
    std::string bytes;
    if (softc::ReadFileRange(change.name, range.offset, want.size(), &bytes) != SC_SUCCESS ||
        bytes != want)
      return false;
  }
  return true;
}

// Gives the file its bytes of the other side.
bool Bring(const softc::FileChange& change, bool toAfter) {
  const softc::FileSide& side = toAfter ? change.after : change.before;
  if (!side.exists) return SCDFDELETE(change.name.c_str()) >= 0;
  bool ok = true;
  for (const softc::ChangedRange& range : change.ranges) {
    const std::string& bytes = toAfter ? range.after : range.before;
    ok = ok && softc::WriteFileRange(change.name, range.offset, bytes) == SC_SUCCESS;
  }
  if (change.ranges.empty()) ok = softc::WriteFileRange(change.name, 0, {}) == SC_SUCCESS;
  return ok && softc::SetFileSize(change.name, side.size) == SC_SUCCESS;
}

StepOutcome Step(bool undo) {
  StepOutcome outcome;
  const NextSteps next = ReadNextSteps();
  if (!next.readable) {
    outcome.result = StepResult::kFailed;
    outcome.file = kHistoryLog;
    return outcome;
  }
  if (undo ? !next.canUndo : !next.canRedo) return outcome;
  const HistoryEntry& target = undo ? next.undo : next.redo;
  outcome.what = target.what;

  // The step writes the files under the tables and indexes: none of the
  // library's opens may hold them meanwhile.
  const bool masterWasOpen = MasterDbf >= 0 || MasterNtx >= 0;
  CloseMasterPair();
  outcome.result = StepResult::kFailed;
  if (SCDJBEGIN() != SC_SUCCESS) {
    char fault[260] = {};
    outcome.file = SCDJFAULT(fault, sizeof fault) == SC_SUCCESS ? fault : kHistoryLog;
  } else {
    bool ok = true;
    for (const softc::FileChange& change : target.changes) {
      if (!Holds(change, undo)) {
        outcome.result = StepResult::kRefused;
        outcome.file = change.name;
        ok = false;
        break;
      }
    }
    for (size_t c = 0; ok && c < target.changes.size(); ++c) {
      ok = Bring(target.changes[c], !undo);
      if (!ok) outcome.file = target.changes[c].name;
    }
    if (ok) {
      ok = WriteStepEntry(next, undo);
      if (!ok) outcome.file = kHistoryLog;
    }
    if (!ok) {
      SCDJABORT();
    } else if (SCDJCOMMIT() < 0) {  // rolled back by the library
      char fault[260] = {};
      outcome.file = SCDJFAULT(fault, sizeof fault) == SC_SUCCESS ? fault : kHistoryLog;
    } else {
      outcome.result = StepResult::kDone;
      outcome.file.clear();
    }
  }
  if (masterWasOpen) OpenMasterPairForRun(nullptr);
  return outcome;
}

}  // namespace

NextSteps ReadNextSteps() {
  NextSteps next;
  next.readable = ReadHistoryEnd(&next.end);
  if (!next.readable || !next.end.exists) return next;
  const HistoryHeader& header = next.end.header;
  const HistoryTip& tip = next.end.tip;
  uint64_t at = 0;
  // A top trimmed off is the bottom of its stack; one that should hold an
  // entry of its kind and does not makes the history unreadable.
  if (OffsetOf(header, tip.doneTop, &at)) {
    next.canUndo =
        ReadEntryAt(header, tip.doneTop, &next.undo) && next.undo.kind == HistoryKind::kOperation;
    next.readable = next.canUndo;
  }
  if (next.readable && OffsetOf(header, tip.undoneTop, &at)) {
    next.readable = ReadEntryAt(header, tip.undoneTop, &next.redoUndo) &&
                    next.redoUndo.kind == HistoryKind::kUndo;
    if (next.readable && OffsetOf(header, next.redoUndo.target, &at)) {
      next.canRedo = ReadEntryAt(header, next.redoUndo.target, &next.redo) &&
                     next.redo.kind == HistoryKind::kOperation;
      next.readable = next.canRedo;
    }
  }
  if (!next.readable) next.canUndo = next.canRedo = false;
  return next;
}

bool WriteStepEntry(const NextSteps& next, bool undo) {
  const HistoryEntry& op = undo ? next.undo : next.redo;
  HistoryEntry entry;
  entry.kind = undo ? HistoryKind::kUndo : HistoryKind::kRedo;
  entry.number = op.number;
  entry.date = HistoryDate();
  entry.what = op.what;
  entry.file = op.file;
  entry.place = PlaceOf(next.end.header, next.end.end);
  entry.after = next.end.tip;
  if (undo) {
    entry.target = op.place;
    entry.below = next.end.tip.undoneTop;
    entry.after.doneTop = op.below;
    entry.after.undoneTop = entry.place;
  } else {
    entry.target = next.redoUndo.place;
    entry.after.doneTop = op.place;
    entry.after.undoneTop = next.redoUndo.below;
  }
  const std::string encoded = EncodeHistoryEntry(entry);
  if (softc::WriteFileRange(kHistoryLog, next.end.end, encoded) != SC_SUCCESS) return false;
  uint64_t size = 0;
  // Bytes after the last whole entry (a damaged end) are cut off.
  return softc::FileSizeOf(kHistoryLog, &size) == SC_SUCCESS &&
         (size <= next.end.end + encoded.size() ||
          softc::SetFileSize(kHistoryLog, next.end.end + encoded.size()) == SC_SUCCESS);
}

StepOutcome UndoLastOperation() {
  return Step(true);
}

StepOutcome RedoNextOperation() {
  return Step(false);
}

std::string StepMessage(const StepOutcome& outcome, bool undo) {
  const std::string verb = undo ? "undone" : "redone";
  switch (outcome.result) {
    case StepResult::kDone:
      return {};
    case StepResult::kNothing:
      return std::string("There is nothing to ") + (undo ? "undo." : "redo.");
    case StepResult::kRefused:
      return outcome.what + " cannot be " + verb + ": " + FileNameOf(outcome.file) +
             " was changed since by another program.\nNothing was changed.";
    case StepResult::kFailed:
      break;
  }
  return outcome.what.empty()
             ? "The history in " + FileNameOf(outcome.file) +
                   " could not be read.\nNothing was changed."
             : outcome.what + " could not be " + verb + " in " + FileNameOf(outcome.file) +
                   ".\nThe disk may be full or the file damaged; nothing was changed.";
}

}  // namespace history
