#pragma once
// Every file the library holds, by its absolute path, and the operation in
// progress over them: the overlays, the commit into the journal, the
// checkpoint and the recovery (journal.h tells the protocol). One per
// process; the library runs on one thread.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file_calls/file_status.h"
#include "platform/softc/file_changes.h"
#include "platform/softc/file_node.h"
#include "platform/softc/journal.h"
#include "platform/softc/journal_format.h"

namespace softc {

using file_calls::Status;

// How a call of the store ended; the library's entry points turn it into
// their result.
enum class StoreCode {
  kDone,
  kNoFile,          // nothing there to remove
  kCannotOpen,      // failure.error says why
  kWriteFailed,     // a write, creation, removal or sync was refused
  kJournal,         // no journal, or it cannot be written or carried out
  kDamagedJournal,  // an acknowledged operation in it is unreadable
  kBadState,        // no operation in progress, or one is already
  kUnapplied,       // committed; a file takes it at the next start
};
struct StoreResult {
  StoreCode code = StoreCode::kDone;
  Status failure;  // the call that failed, naming the file as its caller did
  bool ok() const { return code == StoreCode::kDone; }
};

// A file taken by a table or an index, or why it could not be.
struct TakenFile {
  std::shared_ptr<FileNode> node;
  Status failure;
};

class FileStore {
 public:
  static FileStore& Get();

  // The files, for LockedFile (file_io.h): a node, or no node and the
  // failure (errno values as file_io.h tells); `name` is kept for messages.
  TakenFile OpenExisting(const std::string& name);
  TakenFile CreateNew(const std::string& name);
  // The table or index lets the file go; a failure when its flush failed.
  Status Release(const std::shared_ptr<FileNode>& node);
  Status Write(FileNode& node, uint64_t offset, const void* data, size_t n);
  Status Read(const FileNode& node, uint64_t offset, void* data, size_t n) const;
  int64_t Size(const FileNode& node) const;
  StoreResult Remove(const std::string& name);
  // Outside an operation: makes a new entry of the folder durable.
  Status SyncFolderOf(const std::string& name);
  // Inside an operation: the file's new size (growth reads as zeros).
  Status SetSize(FileNode& node, uint64_t size);
  // The whole file as reads see it; kNoFile when there is none. Reads go
  // through the file calls, or through the overlay of a file the library
  // holds.
  StoreResult ReadWhole(const std::string& name, std::string* bytes) const;
  // Up to n bytes from offset, fewer past the end; the size when asked.
  StoreResult ReadRange(const std::string& name, uint64_t offset, size_t n, std::string* bytes,
                        uint64_t* size) const;
  // What the operation in progress changes (file_changes.h); kBadState
  // outside an operation.
  StoreResult OperationChanges(const std::string& except, std::vector<FileChange>* changes) const;

  // The journal and the operations. Salvaging (SCDJSALVAGE), a damaged
  // journal is not refused: the records before the damage are carried out,
  // and the journal is emptied.
  StoreResult OpenJournal(const std::string& name, bool salvage = false);
  // The records the last open carried out.
  int32_t CarriedOut() const { return carriedOut_; }
  // Is the journal of that name the one open?
  bool HoldsJournal(const std::string& name) const;
  StoreResult CloseJournal();
  StoreResult Begin();
  StoreResult Commit();
  void Abort();
  bool InOperation() const { return inOperation_; }
  // The last failure the library reports (inside an operation its first),
  // naming the file as its caller named it.
  const Status& Fault() const { return fault_; }

 private:
  FileStore() = default;
  std::string Absolute(const std::string& name) const;
  std::shared_ptr<FileNode> Find(const std::string& path) const;
  std::shared_ptr<FileNode> NewNode(const std::string& path, const std::string& name);
  void Touch(const std::shared_ptr<FileNode>& node);
  // Notes a failure as the one to report, naming the file as `name`.
  Status Fail(Status failure, const std::string& name);
  StoreResult Fail(StoreCode code, Status failure, const std::string& name);
  // An open or creation refused with the system error; a creation inside
  // an operation names its file for the operation's message.
  TakenFile Refused(file_calls::FileCallKind call, int error, const std::string& name, bool noted);
  void ForgetIfIdle(const std::shared_ptr<FileNode>& node);
  // Every node the store holds keeps its rules, under its own path, and is
  // touched exactly while the operation (or a broken commit) has it.
  // Asserted in debug builds after each call that changes the nodes.
  void AssertConsistent() const;
  // Lets go of the room reserved beyond the end of a file on disk.
  void GiveBackRoom(FileNode& node);
  Status Reserve(FileNode& node, uint64_t end);
  Status Checkpoint();
  // The bytes a file had before the operation in progress.
  Status ReadBefore(const FileNode& node, uint64_t offset, uint64_t end, std::string* bytes) const;

  // Carrying out records (commit and recovery).
  // Inside an operation only files of the journal's folder change; the
  // journal names them by their plain names.
  bool InJournalFolder(const std::string& path) const;
  std::string JournalPath(const std::string& path) const;
  std::string PathFromJournal(const std::string& name) const;
  // The operation's entries, viewing the overlays' pages: they hold while
  // nothing writes into the operation.
  std::vector<JournalEntryParts> EntriesOfOperation() const;
  Status Apply(const JournalEntryParts& entry, bool recovering, bool removedLater);
  Status WriteRanges(FileNode& node, const JournalEntryParts& entry);
  StoreResult Recover(bool salvage);

  std::map<std::string, std::shared_ptr<FileNode>> nodes_;
  std::vector<std::shared_ptr<FileNode>> touched_;  // in order of first change
  std::set<std::string> foldersToSync_;
  JournalFile journal_;
  std::string journalName_;  // as SCDJOPEN was given it
  std::string journalFolder_;
  uint32_t sequence_ = 0;
  int32_t carriedOut_ = 0;
  bool inOperation_ = false;
  bool operationFailed_ = false;
  // A committed operation could not be carried out on a file: the overlays
  // keep what the file lacks, no new operation starts, and the journal is
  // kept for the next recovery.
  bool broken_ = false;
  Status fault_;
};

}  // namespace softc
