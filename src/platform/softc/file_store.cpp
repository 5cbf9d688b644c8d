#include "platform/softc/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/file_calls/fault_hooks.h"
#include "platform/file_calls/file_calls.h"

namespace softc {
namespace {

using file_calls::FileCallKind;
namespace calls = file_calls;

// A checkpoint is due when the journal passes this size or the library
// holds this many changed files.
constexpr uint64_t kJournalLimit = 8u << 20;
constexpr size_t kMostHeldFiles = 48;
// Growth is reserved on the disk in whole blocks of the file system: the
// room a change needs, and no more.
constexpr uint64_t kReserveBlock = 4096;

constexpr int kOpenFlags = O_RDWR;

// The file's identity: its folder with links and dot segments resolved,
// and its own name as given (a link there is the file's business).
std::string NormalAbsolute(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::absolute(name, ec).lexically_normal();
  if (ec || !path.has_filename()) return name;
  const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
  return ec ? path.string() : (folder / path.filename()).string();
}

// Zero when the folder of path takes changes, else the system's reason.
int FolderRefusal(const std::string& path) {
  return ::access(calls::ParentOf(path).c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

Status Done() {
  return {};
}

}  // namespace

FileStore& FileStore::Get() {
  static FileStore store;
  return store;
}

std::string FileStore::Absolute(const std::string& name) const {
  return NormalAbsolute(name);
}

std::shared_ptr<FileNode> FileStore::Find(const std::string& path) const {
  auto found = nodes_.find(path);
  return found == nodes_.end() ? nullptr : found->second;
}

void FileStore::Touch(const std::shared_ptr<FileNode>& node) {
  if (node->touched) return;
  node->touched = true;
  touched_.push_back(node);
}

Status FileStore::Fail(Status failure, const std::string& name) {
  failure.path = name;
  // Inside an operation the first failure is the one to report.
  if (!inOperation_ || fault_.ok()) fault_ = failure;
  return failure;
}

StoreResult FileStore::Fail(StoreCode code, Status failure, const std::string& name) {
  return StoreResult{code, Fail(std::move(failure), name)};
}

void FileStore::AssertConsistent() const {
#ifndef NDEBUG
  for (const auto& [path, node] : nodes_) {
    assert(node->path == path);
    assert(!node->dead);
    assert(node->Consistent());
    const bool listed = std::find(touched_.begin(), touched_.end(), node) != touched_.end();
    assert(!inOperation_ || node->touched == listed);
    assert(inOperation_ || broken_ || !node->touched);
  }
#endif
}

void FileStore::GiveBackRoom(FileNode& node) {
  if (node.fd < 0 || node.touched || node.reserved <= node.diskSize) return;
  // Room that stays reserved would be lost to the disk for as long as the
  // file lives; a failure to give it back loses nothing else.
  if (calls::GiveBack(node.fd, node.path, node.diskSize)) node.reserved = node.diskSize;
}

void FileStore::ForgetIfIdle(const std::shared_ptr<FileNode>& node) {
  if (node->attached || node->retained || node->touched || node->writtenThrough) return;
  GiveBackRoom(*node);
  if (node->fd >= 0) calls::Close(node->fd, node->path);  // releases the lock
  node->fd = -1;
  auto found = nodes_.find(node->path);
  if (found != nodes_.end() && found->second == node) nodes_.erase(found);
}

TakenFile FileStore::OpenExisting(const std::string& name) {
  const std::string path = Absolute(name);
  // A file the library holds is refused as its open would be.
  if (const int refusal = calls::OpenRefusal(path))
    return Refused(FileCallKind::kOpen, refusal, name, false);
  if (auto node = Find(path)) {
    // Held by the library: taken again, unless open already or gone.
    if (node->attached) return Refused(FileCallKind::kOpen, EWOULDBLOCK, name, false);
    if (node->fate == FileFate::kRemoved) return Refused(FileCallKind::kOpen, ENOENT, name, false);
    node->attached = true;
    node->name = name;
    return {node, {}};
  }
  const calls::Opened opened = calls::OpenLocked(path, kOpenFlags);
  if (!opened.status) return {nullptr, opened.status};
  auto node = NewNode(path, name);
  node->fd = opened.fd;
  node->attached = true;
  node->diskSize = node->size = node->reserved = opened.size;
  return {node, {}};
}

TakenFile FileStore::CreateNew(const std::string& name) {
  constexpr FileCallKind kMake = FileCallKind::kCreate;
  const std::string path = Absolute(name);
  if (const int refusal = calls::OpenRefusal(path)) return Refused(kMake, refusal, name, true);
  std::shared_ptr<FileNode> node = Find(path);
  if (inOperation_) {
    // An operation makes a file only where there is none (or where it
    // removed one itself), in the journal's folder; the file appears when
    // the operation commits.
    if (!InJournalFolder(path)) return Refused(kMake, EXDEV, name, true);
    if (node != nullptr) {
      if (node->attached) return Refused(kMake, EWOULDBLOCK, name, true);
      if (node->fate != FileFate::kRemoved) return Refused(kMake, EEXIST, name, true);
      node->fate = FileFate::kReplaced;
    } else {
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0) return Refused(kMake, EEXIST, name, true);
      const int missing = errno;
      if (missing != ENOENT) return Refused(kMake, missing, name, true);
      if (const int refusal = FolderRefusal(path)) return Refused(kMake, refusal, name, true);
      node = NewNode(path, name);
      node->fate = FileFate::kCreated;
    }
    node->name = name;
    node->attached = true;
    node->pages.clear();
    node->size = 0;
    Touch(node);
    return {node, {}};
  }
  if (node != nullptr) {
    // A file the library still holds is put on disk and let go first (an
    // operation may have removed it).
    if (node->attached) return Refused(kMake, EWOULDBLOCK, name, false);
    if (!Checkpoint() || Find(path) != nullptr) return Refused(kMake, EIO, name, false);
  }
  // O_EXCL: never over a file that is there, and never through a symbolic
  // link (with O_EXCL the link itself counts as the file that exists).
  const calls::Opened made = calls::Create(path, kOpenFlags | O_EXCL | O_NOFOLLOW);
  if (!made.status) return {nullptr, made.status};
  if (Status locked = calls::Lock(made.fd, path); !locked) {
    calls::Close(made.fd, path);
    calls::Remove(path);
    return {nullptr, locked};
  }
  node = NewNode(path, name);
  node->fd = made.fd;
  node->attached = true;
  node->writtenThrough = true;
  return {node, {}};
}

TakenFile FileStore::Refused(FileCallKind call, int error, const std::string& name, bool noted) {
  Status failure = calls::Failed(call, error, name);
  if (noted) Fail(failure, name);
  return {nullptr, std::move(failure)};
}

Status FileStore::Release(const std::shared_ptr<FileNode>& node) {
  if (node == nullptr || !node->attached) return Done();
  node->attached = false;
  Status synced;
  // Written outside an operation: flushed at the close, as it always was.
  // A file only read, or changed by operations only, is not synced here.
  if (node->writtenThrough && node->fd >= 0) {
    synced = calls::Sync(node->fd, node->path, false);
    if (synced) {
      node->writtenThrough = false;
    } else {
      synced = Fail(synced, node->name);
    }
  }
  if (!node->dead) ForgetIfIdle(node);
  AssertConsistent();
  return synced;
}

Status FileStore::Reserve(FileNode& node, uint64_t end) {
  if (node.fate != FileFate::kKept || node.fd < 0 || node.cannotReserve || end <= node.reserved)
    return Done();
  const uint64_t target = (end + kReserveBlock - 1) / kReserveBlock * kReserveBlock;
  const Status reserved = calls::Reserve(node.fd, node.path, node.reserved, target - node.reserved);
  if (calls::CannotReserve(reserved)) {
    node.cannotReserve = true;
    return Done();
  }
  if (reserved) node.reserved = target;
  return reserved;
}

Status FileStore::Write(FileNode& node, uint64_t offset, const void* data, size_t n) {
  constexpr FileCallKind kWrite = FileCallKind::kWrite;
  if (node.dead) return calls::Failed(kWrite, EBADF, node.name);
  if (inOperation_) {
    // A full disk (or the test hook) is met here, at the call, so that the
    // program can roll back before anything is committed.
    Status written;
    if (node.fate == FileFate::kRemoved) {
      written = calls::Failed(kWrite, ENOENT, node.path);
    } else if (!InJournalFolder(node.path)) {
      written = calls::Failed(kWrite, EXDEV, node.path);
    } else if (calls::WritesRefusedTo(node.path)) {
      written = calls::Failed(kWrite, ENOSPC, node.path);
    } else if (written = Reserve(node, offset + n); written) {
      written = node.OverlayWrite(offset, data, n);
    }
    if (!written) {
      operationFailed_ = true;
      return Fail(std::move(written), node.name);
    }
    Touch(Find(node.path));
    AssertConsistent();
    return written;
  }
  // The journal may still hold after-images of this file: they go to disk
  // before the file is changed behind them.
  if (node.retained || node.touched) {
    if (Status done = Checkpoint(); !done) return Fail(std::move(done), node.name);
  }
  if (node.fd < 0) return Fail(calls::Failed(kWrite, EBADF, node.path), node.name);
  if (Status written = calls::WriteAt(node.fd, node.path, offset, data, n); !written)
    return Fail(std::move(written), node.name);
  node.writtenThrough = true;
  node.diskSize = node.size = std::max(node.diskSize, offset + n);
  node.reserved = std::max(node.reserved, node.diskSize);
  return Done();
}

Status FileStore::Read(const FileNode& node, uint64_t offset, void* data, size_t n) const {
  if (node.dead) return calls::Failed(FileCallKind::kRead, EBADF, node.name);
  if (node.touched) return node.OverlayRead(offset, data, n);
  if (node.fd < 0) return calls::Failed(FileCallKind::kRead, EBADF, node.name);
  return calls::ReadAt(node.fd, node.path, offset, data, n);
}

int64_t FileStore::Size(const FileNode& node) const {
  if (node.dead) return -1;
  if (node.touched) return static_cast<int64_t>(node.size);
  uint64_t size = 0;
  if (node.fd < 0 || !calls::SizeOf(node.fd, node.path, &size)) return -1;
  return static_cast<int64_t>(size);
}

StoreResult FileStore::Remove(const std::string& name) {
  constexpr FileCallKind kRemove = FileCallKind::kRemove;
  const std::string path = Absolute(name);
  std::shared_ptr<FileNode> node = Find(path);
  // An open file stays.
  if (node != nullptr && node->attached)
    return {StoreCode::kCannotOpen, calls::Failed(kRemove, EBUSY, name)};
  if (inOperation_) {
    if (!InJournalFolder(path)) {
      operationFailed_ = true;
      return Fail(StoreCode::kCannotOpen, calls::Failed(kRemove, EXDEV, path), name);
    }
    if (node != nullptr) {
      switch (node->fate) {
        case FileFate::kRemoved:
          return {StoreCode::kNoFile, {}};
        case FileFate::kCreated:
          // Made and removed by the same operation: it never was.
          std::erase(touched_, node);
          node->touched = false;
          nodes_.erase(path);
          return {};
        case FileFate::kKept:
        case FileFate::kReplaced:
          break;
      }
    } else {
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {StoreCode::kNoFile, {}};
        return Fail(StoreCode::kCannotOpen, calls::Failed(kRemove, errno, path), name);
      }
      if (S_ISDIR(st.st_mode))
        return {StoreCode::kCannotOpen, calls::Failed(kRemove, EISDIR, name)};
      node = NewNode(path, name);
    }
    int refusal = FolderRefusal(path);
    if (refusal == 0 && calls::WritesRefusedTo(path)) refusal = ENOSPC;
    if (refusal != 0) {
      operationFailed_ = true;
      return Fail(StoreCode::kWriteFailed, calls::Failed(kRemove, refusal, path), name);
    }
    node->name = name;
    node->fate = FileFate::kRemoved;
    node->pages.clear();
    node->size = 0;
    Touch(node);
    return {};
  }
  if (node != nullptr) {
    Status put = Checkpoint();
    if (put && Find(path) != nullptr) put = calls::Failed(kRemove, EBUSY, path);
    if (!put) return Fail(StoreCode::kWriteFailed, std::move(put), name);
  }
  Status removed = calls::Remove(path);
  if (removed) return {};
  if (removed.error == ENOENT) return {StoreCode::kNoFile, {}};
  const bool refused = removed.error == EISDIR || removed.error == EPERM;
  return Fail(refused ? StoreCode::kCannotOpen : StoreCode::kWriteFailed, std::move(removed), name);
}

Status FileStore::SyncFolderOf(const std::string& name) {
  // Inside an operation the checkpoint syncs the folders of what it made.
  if (inOperation_) return Done();
  return calls::SyncFolderOf(Absolute(name));
}

// --- The journal and the operations ---------------------------------------

bool FileStore::InJournalFolder(const std::string& path) const {
  return journal_.is_open() && calls::ParentOf(path) == journalFolder_;
}

std::string FileStore::JournalPath(const std::string& path) const {
  return path.substr(path.find_last_of('/') + 1);
}

std::string FileStore::PathFromJournal(const std::string& name) const {
  return journalFolder_ == "/" ? "/" + name : journalFolder_ + "/" + name;
}

bool FileStore::HoldsJournal(const std::string& name) const {
  return journal_.is_open() && journal_.path() == Absolute(name);
}

StoreResult FileStore::OpenJournal(const std::string& name, bool salvage) {
  if (journal_.is_open()) CloseJournal();
  fault_ = {};
  carriedOut_ = 0;
  const std::string path = Absolute(name);
  if (Status opened = journal_.Open(path); !opened) {
    // The caller tells the user why, from the system's error.
    return Fail(StoreCode::kCannotOpen, std::move(opened), name);
  }
  journalName_ = name;
  journalFolder_ = calls::ParentOf(path);
  StoreResult recovered = Recover(salvage);
  if (!recovered.ok()) {
    // The journal stays as it is for the next try; nothing of it is
    // trusted to the files held for it.
    for (auto it = nodes_.begin(); it != nodes_.end();) {
      if (it->second->retained && !it->second->attached) {
        if (it->second->fd >= 0) calls::Close(it->second->fd, it->first);
        it = nodes_.erase(it);
      } else {
        ++it;
      }
    }
    foldersToSync_.clear();
    journal_.Close();
  }
  return recovered;
}

StoreResult FileStore::Recover(bool salvage) {
  std::string bytes;
  if (Status read = journal_.ReadAll(&bytes); !read)
    return Fail(StoreCode::kJournal, std::move(read), journalName_);
  if (bytes.empty()) return {};
  JournalContents contents = DecodeJournal(bytes);
  std::vector<JournalRecord>& records = contents.records;
  // A journal names files of its own folder only: one that names another
  // place (a path, "..") is not ours to carry out, nor is what follows it.
  const size_t trusted = TrustedRecords(records);
  // A damaged journal is refused as a whole; a salvage carries out the
  // records before the damage, which are whole and in sequence, and drops
  // the rest (the caller has kept a copy of the journal).
  if ((contents.damaged || trusted < records.size()) && !salvage) {
    const Status damaged = calls::Failed(FileCallKind::kRead, EILSEQ, journalName_);
    return Fail(StoreCode::kDamagedJournal, damaged, journalName_);
  }
  records.resize(trusted);
  for (size_t r = 0; r < records.size(); ++r) {
    for (size_t e = 0; e < records[r].entries.size(); ++e) {
      const JournalEntry& entry = records[r].entries[e];
      // A file that a later record removes or makes again may be gone
      // already; what this record wrote into it no longer matters.
      bool removedLater = false;
      for (size_t r2 = r; r2 < records.size() && !removedLater; ++r2) {
        for (size_t e2 = r2 == r ? e + 1 : 0; e2 < records[r2].entries.size(); ++e2) {
          const JournalEntry& later = records[r2].entries[e2];
          if (later.path == entry.path && later.action != JournalAction::kModify) {
            removedLater = true;
            break;
          }
        }
      }
      if (Status applied = Apply(PartsOf(entry), true, removedLater); !applied)
        return {StoreCode::kJournal, std::move(applied)};
    }
    sequence_ = records[r].sequence;
  }
  carriedOut_ = static_cast<int32_t>(records.size());
  if (Status put = Checkpoint(); !put) return {StoreCode::kJournal, std::move(put)};
  return {};
}

StoreResult FileStore::CloseJournal() {
  if (!journal_.is_open()) return {};
  Abort();
  Status clean = Checkpoint();
  // Every file held for the journal is let go; when the checkpoint failed,
  // the journal keeps what they may lack for the next recovery.
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    FileNode& node = *it->second;
    node.retained = false;
    if (!node.attached && !node.writtenThrough) {
      if (node.fd >= 0) calls::Close(node.fd, node.path);
      node.fd = -1;
      node.dead = true;
      it = nodes_.erase(it);
    } else {
      node.touched = false;
      node.pages.clear();
      node.size = node.diskSize;
      ++it;
    }
  }
  foldersToSync_.clear();
  broken_ = false;
  journal_.Close();
  if (!clean) return {StoreCode::kJournal, std::move(clean)};
  return {};
}

StoreResult FileStore::Begin() {
  if (!journal_.is_open() || broken_) {
    if (!broken_) fault_ = calls::Failed(FileCallKind::kOpen, EBADF, journalName_);
    return {StoreCode::kJournal, broken_ ? fault_ : calls::Failed(FileCallKind::kOpen, EBADF, {})};
  }
  if (inOperation_) return {StoreCode::kBadState, {}};
  inOperation_ = true;
  operationFailed_ = false;
  fault_ = {};
  touched_.clear();
  AssertConsistent();
  return {};
}

void FileStore::Abort() {
  if (!inOperation_) return;
  for (const std::shared_ptr<FileNode>& node : touched_) {
    node->pages.clear();
    node->touched = false;
    node->size = node->diskSize;
    const FileFate fate = node->fate;
    node->fate = FileFate::kKept;
    // A file the operation made, or a removed one the library did not
    // hold, was never the library's: an open of it is dead now.
    const bool neverHeld = fate == FileFate::kCreated || (fate != FileFate::kKept && node->fd < 0);
    if (neverHeld) {
      node->dead = true;
      auto found = nodes_.find(node->path);
      if (found != nodes_.end() && found->second == node) nodes_.erase(found);
    } else {
      ForgetIfIdle(node);
    }
  }
  touched_.clear();
  inOperation_ = false;
  operationFailed_ = false;
  AssertConsistent();
}

std::vector<JournalEntryParts> FileStore::EntriesOfOperation() const {
  std::vector<JournalEntryParts> entries;
  for (const std::shared_ptr<FileNode>& node : touched_) {
    JournalEntryParts e;
    e.path = JournalPath(node->path);
    e.size = node->size;
    switch (node->fate) {
      case FileFate::kKept:
        e.action = JournalAction::kModify;
        break;
      case FileFate::kCreated:
        e.action = JournalAction::kCreate;
        break;
      case FileFate::kReplaced:
        e.action = JournalAction::kReplace;
        break;
      case FileFate::kRemoved:
        e.action = JournalAction::kRemove;
        e.size = 0;
        break;
    }
    if (e.action != JournalAction::kRemove) {
      // Pages that follow each other make one range.
      uint64_t rangeEnd = 0;
      for (const auto& [page, bytes] : node->pages) {
        const uint64_t begin = page * kOverlayPage;
        if (begin >= node->size) continue;
        const size_t length =
            static_cast<size_t>(std::min<uint64_t>(kOverlayPage, node->size - begin));
        const std::string_view part(reinterpret_cast<const char*>(bytes.data()), length);
        if (e.ranges.empty() || rangeEnd != begin) e.ranges.push_back({begin, {}});
        e.ranges.back().parts.push_back(part);
        rangeEnd = begin + length;
      }
    }
    if (e.action == JournalAction::kModify && e.ranges.empty() && node->size == node->diskSize)
      continue;
    entries.push_back(std::move(e));
  }
  return entries;
}

StoreResult FileStore::Commit() {
  if (!inOperation_) return {StoreCode::kBadState, {}};
  if (operationFailed_) {
    Abort();
    return {StoreCode::kWriteFailed, fault_};
  }
  const std::vector<JournalEntryParts> entries = EntriesOfOperation();
  if (entries.empty()) {
    Abort();  // nothing changed: nothing to keep
    return {};
  }
  bool unknown = false;
  const uint32_t sequence = sequence_ + 1;
  const auto record = [&entries, sequence](const JournalPut& put) {
    return EncodeJournalRecord(sequence, entries, kJournalPiece, put);
  };
  if (Status appended = journal_.Append(record, &unknown); !appended) {
    StoreResult refused = Fail(StoreCode::kWriteFailed, std::move(appended), journalName_);
    // When not even the cut-back took, the record may yet be found whole:
    // the journal is kept for the next start rather than emptied.
    if (unknown) broken_ = true;
    Abort();
    return refused;
  }
  // The commit point is passed: the operation has happened.
  ++sequence_;
  inOperation_ = false;
  Status applied;
  for (const JournalEntryParts& entry : entries) {
    Status done = Apply(entry, false, false);
    if (applied && !done) applied = std::move(done);
  }
  for (const std::shared_ptr<FileNode>& node : touched_) {
    if (!node->touched) ForgetIfIdle(node);
  }
  touched_.clear();
  if (!applied) {
    broken_ = true;
    AssertConsistent();
    return {StoreCode::kUnapplied, std::move(applied)};
  }
  size_t held = 0;
  for (const auto& [path, node] : nodes_) held += node->retained ? 1 : 0;
  if (journal_.size() > kJournalLimit || held > kMostHeldFiles) Checkpoint();
  AssertConsistent();
  return {};
}

Status FileStore::WriteRanges(FileNode& node, const JournalEntryParts& entry) {
  // A range in one part (as a recovery reads it) is one write; one in many
  // (an overlay's pages) is gathered into writes of a bounded size.
  std::string gathered;
  auto write = [&node](uint64_t offset, const char* data, size_t n) {
    Status written = calls::WriteAt(node.fd, node.path, offset, data, n);
    if (written) node.diskSize = std::max<uint64_t>(node.diskSize, offset + n);
    return written;
  };
  for (const JournalRangeParts& range : entry.ranges) {
    uint64_t at = range.offset;
    for (size_t i = 0; i < range.parts.size(); ++i) {
      const std::string_view part = range.parts[i];
      Status written;
      if (gathered.empty() && (range.parts.size() == 1 || part.size() >= kJournalPiece)) {
        written = write(at, part.data(), part.size());
        at += part.size();
      } else {
        gathered.append(part);
        const bool last = i + 1 == range.parts.size();
        if (last || gathered.size() + range.parts[i + 1].size() > kJournalPiece) {
          written = write(at, gathered.data(), gathered.size());
          at += gathered.size();
          gathered.clear();
        }
      }
      if (!written) return Fail(std::move(written), node.name);
    }
  }
  if (node.diskSize != entry.size) {
    if (Status cut = calls::Truncate(node.fd, node.path, entry.size); !cut)
      return Fail(std::move(cut), node.name);
    node.diskSize = entry.size;
  }
  node.retained = true;
  // What the operation wrote is the file's now.
  node.touched = false;
  node.pages.clear();
  node.fate = FileFate::kKept;
  node.size = node.diskSize;
  node.reserved = std::max(node.reserved, node.diskSize);
  return Done();
}

std::shared_ptr<FileNode> FileStore::NewNode(const std::string& path, const std::string& name) {
  auto node = std::make_shared<FileNode>();
  node->path = path;
  node->name = name;
  nodes_[path] = node;
  return node;
}

Status FileStore::Apply(const JournalEntryParts& entry, bool recovering, bool removedLater) {
  const std::string path = PathFromJournal(entry.path);
  std::shared_ptr<FileNode> node = Find(path);
  const std::string name = node != nullptr ? node->name : entry.path;
  auto dropDescriptor = [&node] {
    if (node != nullptr && node->fd >= 0) calls::Close(node->fd, node->path);
    if (node != nullptr) node->fd = -1;
  };
  switch (entry.action) {
    case JournalAction::kRemove: {
      dropDescriptor();
      if (Status removed = calls::Remove(path); !removed && removed.error != ENOENT)
        return Fail(std::move(removed), name);
      foldersToSync_.insert(calls::ParentOf(path));
      if (node != nullptr) {
        node->dead = true;
        node->touched = false;
        node->pages.clear();
        nodes_.erase(path);
      }
      return Done();
    }
    case JournalAction::kCreate:
    case JournalAction::kReplace: {
      dropDescriptor();
      // A recovery makes the file afresh whatever an earlier try left.
      if (entry.action == JournalAction::kReplace || recovering) {
        if (Status removed = calls::Remove(path); !removed && removed.error != ENOENT)
          return Fail(std::move(removed), name);
      }
      foldersToSync_.insert(calls::ParentOf(path));
      const calls::Opened made = calls::Create(path, kOpenFlags | O_EXCL | O_NOFOLLOW);
      if (!made.status) return Fail(made.status, name);
      if (Status locked = calls::Lock(made.fd, path); !locked) {
        calls::Close(made.fd, path);
        return Fail(std::move(locked), name);
      }
      if (node == nullptr) node = NewNode(path, entry.path);
      node->fd = made.fd;
      node->diskSize = node->reserved = 0;
      node->cannotReserve = false;
      return WriteRanges(*node, entry);
    }
    case JournalAction::kModify: {
      if (node == nullptr || node->fd < 0) {
        const calls::Opened opened = calls::OpenLocked(path, kOpenFlags | O_NOFOLLOW);
        if (!opened.status) {
          if (opened.status.error == ENOENT && removedLater) return Done();
          return Fail(opened.status, name);
        }
        if (node == nullptr) node = NewNode(path, entry.path);
        node->fd = opened.fd;
        node->diskSize = node->reserved = opened.size;
      }
      return WriteRanges(*node, entry);
    }
  }
  return Fail(calls::Failed(FileCallKind::kWrite, EINVAL, path), name);
}

Status FileStore::Checkpoint() {
  if (!journal_.is_open()) return Done();
  if (broken_) {
    if (!fault_.ok()) return fault_;
    return Fail(calls::Failed(FileCallKind::kSync, EIO, journalName_), journalName_);
  }
  for (const auto& [path, node] : nodes_) {
    if (!node->retained || node->fd < 0) continue;
    if (Status synced = calls::Sync(node->fd, path, false); !synced)
      return Fail(std::move(synced), node->name);
  }
  for (const std::string& folder : foldersToSync_) {
    if (Status synced = calls::SyncFolder(folder); !synced) return Fail(std::move(synced), folder);
  }
  if (journal_.size() > 0) {
    if (Status cleared = journal_.Clear(); !cleared) return Fail(std::move(cleared), journalName_);
  }
  foldersToSync_.clear();
  std::vector<std::shared_ptr<FileNode>> idle;
  for (const auto& [path, node] : nodes_) {
    if (node->retained) node->writtenThrough = false;  // synced above
    node->retained = false;
    // What is on disk needs no room beyond it until the next change.
    GiveBackRoom(*node);
    idle.push_back(node);
  }
  for (const std::shared_ptr<FileNode>& node : idle) ForgetIfIdle(node);
  AssertConsistent();
  return Done();
}

}  // namespace softc

// --- What an operation changes, and plain calls through the library -------

namespace softc {
namespace {

// Reads up to n bytes at offset from a file of `whole` bytes: fewer past
// the end, none at or beyond it.
size_t ReadableLength(uint64_t whole, uint64_t offset, size_t n) {
  if (offset >= whole) return 0;
  return static_cast<size_t>(std::min<uint64_t>(n, whole - offset));
}

}  // namespace

Status FileStore::SetSize(FileNode& node, uint64_t size) {
  if (node.dead || !inOperation_ || node.fate == FileFate::kRemoved) {
    if (inOperation_) operationFailed_ = true;
    return Fail(calls::Failed(FileCallKind::kTruncate, EBADF, node.path), node.name);
  }
  if (size > node.size) {
    const std::string zeros(static_cast<size_t>(size - node.size), '\0');
    return Write(node, node.size, zeros.data(), zeros.size());
  }
  if (size < node.size) {
    // The page the new end falls in keeps zeros after it, so that a later
    // growth reads zeros there, as it would from a cut file.
    const uint64_t page = size / kOverlayPage;
    const size_t inPage = static_cast<size_t>(size % kOverlayPage);
    if (inPage != 0) {
      const std::vector<unsigned char> zeros(kOverlayPage - inPage, 0);
      if (Status zeroed = node.OverlayWrite(size, zeros.data(), zeros.size()); !zeroed) {
        operationFailed_ = true;
        return Fail(std::move(zeroed), node.name);
      }
    }
    for (auto it = node.pages.lower_bound(inPage == 0 ? page : page + 1); it != node.pages.end();)
      it = node.pages.erase(it);
    node.size = size;
  }
  Touch(Find(node.path));
  AssertConsistent();
  return Done();
}

StoreResult FileStore::ReadRange(const std::string& name, uint64_t offset, size_t n,
                                 std::string* bytes, uint64_t* size) const {
  constexpr FileCallKind kRead = FileCallKind::kRead;
  const std::string path = Absolute(name);
  bytes->clear();
  if (auto node = Find(path); node != nullptr && !node->dead) {
    // Held by the library: read as the operation in progress sees it.
    if (node->touched && node->fate == FileFate::kRemoved) return {StoreCode::kNoFile, {}};
    const int64_t whole = Size(*node);
    if (whole < 0) return {StoreCode::kCannotOpen, calls::Failed(kRead, EBADF, name)};
    if (size != nullptr) *size = static_cast<uint64_t>(whole);
    bytes->resize(ReadableLength(static_cast<uint64_t>(whole), offset, n));
    if (bytes->empty()) return {};
    if (Status read = Read(*node, offset, bytes->data(), bytes->size()); !read)
      return {StoreCode::kCannotOpen, std::move(read)};
    return {};
  }
  const calls::Opened opened = calls::Open(path, O_RDONLY | O_NOFOLLOW);
  if (!opened.status) {
    if (opened.status.error == ENOENT) return {StoreCode::kNoFile, {}};
    return {StoreCode::kCannotOpen, opened.status};
  }
  Status read;
  if (!opened.regular) {
    read = calls::Failed(kRead, EINVAL, path);
  } else {
    if (size != nullptr) *size = opened.size;
    bytes->resize(ReadableLength(opened.size, offset, n));
    if (!bytes->empty())
      read = calls::ReadAt(opened.fd, path, offset, bytes->data(), bytes->size());
  }
  calls::Close(opened.fd, path);
  if (!read) return {StoreCode::kCannotOpen, std::move(read)};
  return {};
}

StoreResult FileStore::ReadWhole(const std::string& name, std::string* bytes) const {
  return ReadRange(name, 0, std::numeric_limits<size_t>::max(), bytes, nullptr);
}

Status FileStore::ReadBefore(const FileNode& node, uint64_t offset, uint64_t end,
                             std::string* bytes) const {
  bytes->clear();
  if (end <= offset) return Done();
  bytes->resize(static_cast<size_t>(end - offset));
  if (node.fd >= 0) return calls::ReadAt(node.fd, node.path, offset, bytes->data(), bytes->size());
  // A file the library did not hold (one an operation removes unopened).
  const calls::Opened opened = calls::Open(node.path, O_RDONLY | O_NOFOLLOW);
  if (!opened.status) return opened.status;
  const Status read = calls::ReadAt(opened.fd, node.path, offset, bytes->data(), bytes->size());
  calls::Close(opened.fd, node.path);
  return read;
}

StoreResult FileStore::OperationChanges(const std::string& except,
                                        std::vector<FileChange>* changes) const {
  changes->clear();
  if (!inOperation_) return {StoreCode::kBadState, {}};
  const auto unreadable = [](Status failure) {
    return StoreResult{StoreCode::kCannotOpen, std::move(failure)};
  };
  for (const std::shared_ptr<FileNode>& node : touched_) {
    FileChange change;
    change.name = JournalPath(node->path);
    if (change.name == except) continue;
    // A file not held before the operation: its size before is its size on disk.
    uint64_t diskSize = node->diskSize;
    if (node->fd < 0 && node->fate != FileFate::kCreated) {
      struct stat st {};
      if (::lstat(node->path.c_str(), &st) != 0)
        return unreadable(calls::Failed(FileCallKind::kOpen, errno, node->path));
      diskSize = static_cast<uint64_t>(st.st_size);
    }
    change.before = {node->fate != FileFate::kCreated,
                     node->fate == FileFate::kCreated ? 0 : diskSize};
    change.after = {node->fate != FileFate::kRemoved,
                    node->fate == FileFate::kRemoved ? 0 : node->size};
    if (node->fate != FileFate::kKept) {
      // Made, made again or removed: the whole of it on either side.
      ChangedRange whole;
      if (change.before.exists) {
        if (Status read = ReadBefore(*node, 0, diskSize, &whole.before); !read)
          return unreadable(std::move(read));
      }
      if (change.after.exists) {
        whole.after.resize(static_cast<size_t>(node->size));
        if (Status read = node->OverlayRead(0, whole.after.data(), whole.after.size()); !read)
          return unreadable(std::move(read));
      }
      change.ranges.push_back(std::move(whole));
    } else {
      // The pages written, and those a change of size cuts off or adds.
      std::set<uint64_t> pages;
      for (const auto& [page, bytes] : node->pages) pages.insert(page);
      const uint64_t low = std::min(diskSize, node->size), high = std::max(diskSize, node->size);
      for (uint64_t page = low / kOverlayPage; page * kOverlayPage < high; ++page)
        pages.insert(page);
      for (const uint64_t page : pages) {
        const uint64_t begin = page * kOverlayPage;
        ChangedRange range;
        range.offset = begin;
        if (Status read =
                ReadBefore(*node, begin, std::min(diskSize, begin + kOverlayPage), &range.before);
            !read)
          return unreadable(std::move(read));
        const uint64_t afterEnd = std::min(node->size, begin + kOverlayPage);
        if (afterEnd > begin) {
          range.after.resize(static_cast<size_t>(afterEnd - begin));
          if (Status read = node->OverlayRead(begin, range.after.data(), range.after.size()); !read)
            return unreadable(std::move(read));
        }
        if (range.before == range.after) continue;
        // Only the bytes that differ are kept: the same prefix, and for a
        // page whole on both sides the same suffix, are left out.
        const size_t common = std::min(range.before.size(), range.after.size());
        size_t head = 0;
        while (head < common && range.before[head] == range.after[head]) ++head;
        size_t tail = 0;
        if (range.before.size() == range.after.size()) {
          while (tail < common - head &&
                 range.before[common - 1 - tail] == range.after[common - 1 - tail])
            ++tail;
        }
        range.offset += head;
        range.before = range.before.substr(head, range.before.size() - head - tail);
        range.after = range.after.substr(head, range.after.size() - head - tail);
        change.ranges.push_back(std::move(range));
      }
      if (change.ranges.empty() && diskSize == node->size) continue;
    }
    changes->push_back(std::move(change));
  }
  return {};
}

}  // namespace softc
