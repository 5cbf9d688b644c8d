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

#include "platform/softc/file_changes.h"
#include "platform/softc/file_node.h"
#include "platform/softc/journal.h"
#include "platform/softc/journal_format.h"

namespace softc {

class FileStore {
 public:
  static FileStore& Get();

  // The files, for LockedFile (file_io.h). Null when the file cannot be
  // opened or made, with errno as file_io.h tells; `name` is kept for
  // messages.
  std::shared_ptr<FileNode> OpenExisting(const std::string& name);
  std::shared_ptr<FileNode> CreateNew(const std::string& name);
  // The table or index lets the file go; false when its flush failed.
  bool Release(const std::shared_ptr<FileNode>& node);
  bool Write(FileNode& node, uint64_t offset, const void* data, size_t n);
  bool Read(const FileNode& node, uint64_t offset, void* data, size_t n) const;
  int64_t Size(const FileNode& node) const;
  // Removes a file; a result of the library.
  int16_t Remove(const std::string& name);
  // Outside an operation: makes a new entry of the folder durable.
  void SyncFolderOf(const std::string& name);
  // Inside an operation: the file's new size (growth reads as zeros).
  bool SetSize(FileNode& node, uint64_t size);
  // The whole file as reads see it; SC_NOFILE when there is none.
  int16_t ReadWhole(const std::string& name, std::string* bytes) const;
  // Up to n bytes from offset, fewer past the end; the size when asked.
  int16_t ReadRange(const std::string& name, uint64_t offset, size_t n, std::string* bytes,
                    uint64_t* size) const;
  // What the operation in progress changes (file_changes.h).
  bool OperationChanges(const std::string& except, std::vector<FileChange>* changes) const;

  // The journal and the operations (results of the library). Salvaging
  // (SCDJSALVAGE), a damaged journal is not refused: the records before the
  // damage are carried out, and the journal is emptied.
  int16_t OpenJournal(const std::string& name, bool salvage = false);
  // The records the last open carried out.
  int32_t CarriedOut() const { return carried_out_; }
  // Is the journal of that name the one open?
  bool HoldsJournal(const std::string& name) const;
  int16_t CloseJournal();
  int16_t Begin();
  int16_t Commit();
  void Abort();
  bool InOperation() const { return in_operation_; }
  // The file named in the last failure, as its caller named it.
  const std::string& FaultName() const { return fault_; }

 private:
  FileStore() = default;
  std::string Absolute(const std::string& name) const;
  std::shared_ptr<FileNode> Find(const std::string& path) const;
  std::shared_ptr<FileNode> NewNode(const std::string& path, const std::string& name);
  void Touch(const std::shared_ptr<FileNode>& node);
  bool Fail(const std::string& name);
  // An open or creation refused with errno = error; a creation inside an
  // operation names its file for the operation's message.
  std::shared_ptr<FileNode> Refused(int error, const std::string& name = {});
  void ForgetIfIdle(const std::shared_ptr<FileNode>& node);
  bool Reserve(FileNode& node, uint64_t end);
  // The bytes a file had before the operation in progress.
  bool ReadBefore(const FileNode& node, uint64_t offset, uint64_t end, std::string* bytes) const;
  bool Checkpoint();

  // Carrying out records (commit and recovery).
  // Inside an operation only files of the journal's folder change; the
  // journal names them by their plain names.
  bool InJournalFolder(const std::string& path) const;
  std::string JournalPath(const std::string& path) const;
  std::string PathFromJournal(const std::string& name) const;
  std::vector<JournalEntry> EntriesOfOperation() const;
  bool Apply(const JournalEntry& entry, bool recovering, bool removedLater);
  bool WriteRanges(FileNode& node, const JournalEntry& entry);
  int16_t Recover(bool salvage);

  std::map<std::string, std::shared_ptr<FileNode>> nodes_;
  std::vector<std::shared_ptr<FileNode>> touched_;  // in order of first change
  std::set<std::string> folders_to_sync_;
  JournalFile journal_;
  std::string journal_name_;  // as SCDJOPEN was given it
  std::string journal_folder_;
  uint32_t sequence_ = 0;
  int32_t carried_out_ = 0;
  bool in_operation_ = false;
  bool operation_failed_ = false;
  // A committed operation could not be carried out on a file: the overlays
  // keep what the file lacks, no new operation starts, and the journal is
  // kept for the next recovery.
  bool broken_ = false;
  std::string fault_;
};

}  // namespace softc
