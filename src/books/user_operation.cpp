#include "books/user_operation.h"

#include "books/books_journal.h"
#include "books/library_fault.h"
#include "data/fund_files.h"
#include "history/auto_backup.h"
#include "history/history_log.h"
#include "history/operation_record.h"
#include "platform/bwcc/bwcc.h"
#include "platform/softc/softc.h"

UserOperation::UserOperation() {
  // The books as they were before the day's first change are kept aside.
  history::BackUpBeforeFirstChange();
  active_ = SCDJBEGIN() == SC_SUCCESS;
  if (!active_) NoteFailure("");
}

UserOperation::~UserOperation() {
  Rollback();
}

void UserOperation::NoteFailure(const std::string& file) {
  failed_ = true;
  // The library knows which write failed; the step's own file otherwise.
  if (failedFile_.empty()) failedFile_ = LibraryFaultFile();
  if (failedFile_.empty()) failedFile_ = file;
  if (failedFile_.empty()) failedFile_ = kBooksJournal;
}

bool UserOperation::Check(bool done, const std::string& file) {
  if (!done) NoteFailure(file);
  return done;
}

void UserOperation::Describe(std::string what, std::string file) {
  what_ = std::move(what);
  file_ = std::move(file);
}

bool UserOperation::Commit() {
  if (active_ && !failed_ && recorded_ && !history::RecordOperation(what_, file_))
    NoteFailure(history::kHistoryLog);
  if (failed_ || !active_) {
    Rollback();
    return false;
  }
  active_ = false;
  if (SCDJCOMMIT() < 0) {  // rolled back by the library
    NoteFailure("");
    return false;
  }
  return true;
}

void UserOperation::Rollback() {
  if (active_) SCDJABORT();
  active_ = false;
}

std::string UserOperation::FailedFile() const {
  return FileNameOf(failedFile_);
}

std::string UserOperation::Message(const std::string& lead) const {
  return lead + FailedFile() + ".\nThe disk may be full or the file damaged; nothing was changed.";
}

void UserOperation::TellUser(HWND owner, const std::string& lead) {
  Rollback();
  MessageBeep(0);
  BWCCMessageBox(owner, Message(lead).c_str(), "ERROR:  WRITE FAILED", MB_ICONHAND);
}
