#pragma once
// One user operation: a new fund, a transaction added, edited or deleted, a
// NAV entered, a fund deleted, the master index rebuilt (and imports and
// repairs). Every file it changes changes together or not at all, and is on
// disk before the program says it is done:
//
//   UserOperation op;                                  // begins
//   op.Check(SCDDRPUT(...) == SC_SUCCESS, "x.dbf") && ...;
//   if (!op.Commit()) { op.TellUser(owner, "... could not be stored in "); return; }
//   // only now do the screen, the lists and the totals follow
//
// An operation that is not committed is rolled back when it ends; every open
// table and index is then as its file is. Its commit also writes its entry
// in the books' history (history/operation_record.h), named by Describe, so
// that Undo can take it back.

#include <string>

#include "platform/win/windows.h"

class UserOperation {
 public:
  UserOperation();
  ~UserOperation();
  UserOperation(const UserOperation&) = delete;
  UserOperation& operator=(const UserOperation&) = delete;

  // Notes whether a step inside the operation succeeded; `file` names the
  // file it worked on, for the message when the library names none. Gives
  // `done` back, so that steps chain with &&.
  bool Check(bool done, const std::string& file);
  // How the history and the Edit menu name the operation ("Deposit of
  // 12/22/26 in !abc.dbf"), and the file the user knows it by.
  void Describe(std::string what, std::string file);
  // The books' own upkeep at the start (the master pair made or its index
  // rebuilt) is no step of the user's: it is not offered for Undo.
  void KeepOutOfHistory() { recorded_ = false; }
  // Makes the operation durable. False when a step failed, the operation
  // could not begin, or the commit failed: it is rolled back then.
  bool Commit();
  void Rollback();

  bool Failed() const { return failed_; }
  // The name of the file at fault ("!abc.ntx", "ACCOUNTS.DBF").
  std::string FailedFile() const;
  // lead + the file at fault + ".\nThe disk may be full or the file damaged;
  // nothing was changed."
  std::string Message(const std::string& lead) const;
  // Rolls back, beeps and shows Message(lead) with the caption of the
  // program's write failures.
  void TellUser(HWND owner, const std::string& lead);

 private:
  void NoteFailure(const std::string& file);

  bool active_ = false;
  bool failed_ = false;
  std::string failedFile_;
  bool recorded_ = true;
  std::string what_ = "Change of the books";
  std::string file_;
};
