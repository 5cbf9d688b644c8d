#pragma once
// Undo and Redo: each one user operation of its own (all-or-nothing,
// durable before it is reported), written with its entry in the history.
// An undo gives the files the bytes the operation found, a redo those it
// left; both first check that every file still holds what the step expects
// (what the operation left, or found), and change nothing when one does
// not: another tool changed the books meanwhile.

#include <string>

#include "history/history_log.h"

namespace history {

enum class StepResult {
  kDone,
  kNothing,  // nothing to undo or redo
  kRefused,  // a file no longer holds what the step expects
  kFailed,   // the history could not be read, or a write or the commit failed
};

struct StepOutcome {
  StepResult result = StepResult::kNothing;
  std::string what;  // the operation undone or redone
  std::string file;  // the file at fault
};

// What Undo and Redo would take, read from the history's end: the
// operation to undo; the operation to redo and the undo that took it back.
// `readable` false: the history could not be read, or a top of its tip
// holds no entry of its kind (then neither is offered).
struct NextSteps {
  bool readable = true;
  HistoryEnd end;
  bool canUndo = false;
  HistoryEntry undo;
  bool canRedo = false;
  HistoryEntry redo;
  HistoryEntry redoUndo;
};
NextSteps ReadNextSteps();
// Inside the step's operation: its entry, at the end of the history.
bool WriteStepEntry(const NextSteps& next, bool undo);

// With the master pair open for the run, it is closed for the step and
// opened again after it.
StepOutcome UndoLastOperation();
StepOutcome RedoNextOperation();

// What to tell the user of an outcome that is not kDone (empty for kDone).
std::string StepMessage(const StepOutcome& outcome, bool undo);

}  // namespace history
