#include "history/history_step.h"

#include "data/fund_files.h"
#include "data/globals.h"
#include "history/history_log.h"
#include "history/history_state.h"
#include "history/operation_record.h"
#include "platform/softc/softc.h"

namespace history {

namespace {

// Does the file hold `expected` in the changed ranges (with its size)?
bool Holds(const softc::FileChange& change, bool expectAfter) {
  const softc::FileSide& side = expectAfter ? change.after : change.before;
  std::string bytes;
  const int16_t read = softc::ReadWholeFile(change.name, &bytes);
  if (read == SC_NOFILE) return !side.exists;
  if (read != SC_SUCCESS || !side.exists || bytes.size() != side.size) return false;
  for (const softc::ChangedRange& range : change.ranges) {
    const std::string& want = expectAfter ? range.after : range.before;
    if (bytes.compare(range.offset, want.size(), want) != 0) return false;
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
  bool readable = true, sound = true;
  const HistoryContents contents = ReadHistory(&readable);
  const HistoryState state = StateOf(contents.entries, &sound);
  if (!readable || !sound) {
    outcome.result = StepResult::kFailed;
    outcome.file = kHistoryLog;
    return outcome;
  }
  const std::vector<const HistoryEntry*>& stack = undo ? state.done : state.undone;
  if (stack.empty()) return outcome;
  const HistoryEntry& target = *stack.back();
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
      HistoryEntry entry;
      entry.kind = undo ? HistoryKind::kUndo : HistoryKind::kRedo;
      entry.number = target.number;
      entry.date = HistoryDate();
      ok =
          softc::WriteFileRange(kHistoryLog, contents.end, EncodeHistoryEntry(entry)) == SC_SUCCESS;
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
