#include "platform/softc/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/softc/softc.h"
#include "platform/softc/system_calls.h"

namespace softc {
namespace {

// A checkpoint is due when the journal passes this size or the library
// holds this many changed files.
constexpr uint64_t kJournalLimit = 8u << 20;
constexpr size_t kMostHeldFiles = 48;
// Growth is reserved on the disk in steps of this many bytes.
constexpr uint64_t kReserveStep = 64u << 10;

constexpr int kOpenFlags = O_RDWR | O_CLOEXEC;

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

bool FolderWritable(const std::string& path) {
  return ::access(sys::ParentOf(path).c_str(), W_OK | X_OK) == 0;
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

bool FileStore::Fail(const std::string& name) {
  // Inside an operation the first failure is the one to report.
  if (!in_operation_ || fault_.empty()) fault_ = name;
  return false;
}

void FileStore::ForgetIfIdle(const std::shared_ptr<FileNode>& node) {
  if (node->attached || node->retained || node->touched || node->written_through) return;
  if (node->fd >= 0) ::close(node->fd);  // releases the lock
  node->fd = -1;
  auto found = nodes_.find(node->path);
  if (found != nodes_.end() && found->second == node) nodes_.erase(found);
}

std::shared_ptr<FileNode> FileStore::OpenExisting(const std::string& name) {
  const std::string path = Absolute(name);
  if (const int refusal = sys::OpenRefusal(path)) return Refused(refusal);
  if (auto node = Find(path)) {
    // Held by the library: taken again, unless open already or gone.
    if (node->attached) return Refused(EWOULDBLOCK);
    if (node->fate == FileFate::kRemoved) return Refused(ENOENT);
    node->attached = true;
    node->name = name;
    return node;
  }
  uint64_t size = 0;
  const int fd = sys::OpenLocked(path, kOpenFlags, &size);
  if (fd < 0) return nullptr;
  auto node = NewNode(path, name);
  node->fd = fd;
  node->attached = true;
  node->disk_size = node->size = node->reserved = size;
  return node;
}

std::shared_ptr<FileNode> FileStore::CreateNew(const std::string& name) {
  const std::string path = Absolute(name);
  if (const int refusal = sys::OpenRefusal(path)) return Refused(refusal, name);
  std::shared_ptr<FileNode> node = Find(path);
  if (in_operation_) {
    // An operation makes a file only where there is none (or where it
    // removed one itself), in the journal's folder; the file appears when
    // the operation commits.
    if (!InJournalFolder(path)) return Refused(EXDEV, name);
    if (node != nullptr) {
      if (node->attached) return Refused(EWOULDBLOCK, name);
      if (node->fate != FileFate::kRemoved) return Refused(EEXIST, name);
      node->fate = FileFate::kReplaced;
    } else {
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0) return Refused(EEXIST, name);
      if (errno != ENOENT || !FolderWritable(path)) return Refused(errno, name);
      node = NewNode(path, name);
      node->fate = FileFate::kCreated;
    }
    node->name = name;
    node->attached = true;
    node->pages.clear();
    node->size = 0;
    Touch(node);
    return node;
  }
  if (node != nullptr) {
    // A file the library still holds is put on disk and let go first (an
    // operation may have removed it).
    if (node->attached) return Refused(EWOULDBLOCK);
    if (!Checkpoint() || Find(path) != nullptr) return Refused(EIO);
  }
  // O_EXCL: never over a file that is there, and never through a symbolic
  // link (with O_EXCL the link itself counts as the file that exists).
  const int fd = sys::OpenCreating(path, kOpenFlags | O_EXCL | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  if (!sys::LockWithoutWaiting(fd)) {
    const int error = errno;
    ::close(fd);
    sys::Remove(path);
    return Refused(error);
  }
  node = NewNode(path, name);
  node->fd = fd;
  node->attached = true;
  node->written_through = true;
  return node;
}

std::shared_ptr<FileNode> FileStore::Refused(int error, const std::string& name) {
  if (!name.empty()) Fail(name);
  errno = error;
  return nullptr;
}

bool FileStore::Release(const std::shared_ptr<FileNode>& node) {
  if (node == nullptr || !node->attached) return true;
  node->attached = false;
  bool synced = true;
  // Written outside an operation: flushed at the close, as it always was.
  // A file only read, or changed by operations only, is not synced here.
  if (node->written_through && node->fd >= 0) {
    synced = sys::Sync(node->fd, node->path, false);
    if (synced) {
      node->written_through = false;
    } else {
      Fail(node->name);
    }
  }
  if (!node->dead) ForgetIfIdle(node);
  return synced;
}

bool FileStore::Reserve(FileNode& node, uint64_t end) {
  if (node.fate != FileFate::kKept || node.fd < 0 || node.cannot_reserve || end <= node.reserved)
    return true;
  const uint64_t target = (end + kReserveStep - 1) / kReserveStep * kReserveStep;
  bool unsupported = false;
  if (!sys::Reserve(node.fd, node.path, node.reserved, target - node.reserved, &unsupported))
    return false;
  if (unsupported) {
    node.cannot_reserve = true;
  } else {
    node.reserved = target;
  }
  return true;
}

bool FileStore::Write(FileNode& node, uint64_t offset, const void* data, size_t n) {
  if (node.dead) return false;
  if (in_operation_) {
    // A full disk (or the test hook) is met here, at the call, so that the
    // program can roll back before anything is committed.
    const bool refused = node.fate == FileFate::kRemoved || !InJournalFolder(node.path) ||
                         sys::WritesRefusedTo(node.path) || !Reserve(node, offset + n) ||
                         !node.OverlayWrite(offset, data, n);
    if (refused) {
      operation_failed_ = true;
      return Fail(node.name);
    }
    Touch(Find(node.path));
    return true;
  }
  // The journal may still hold after-images of this file: they go to disk
  // before the file is changed behind them.
  if ((node.retained || node.touched) && !Checkpoint()) return Fail(node.name);
  if (node.fd < 0 || !sys::WriteAt(node.fd, node.path, offset, data, n)) return Fail(node.name);
  node.written_through = true;
  node.disk_size = node.size = std::max(node.disk_size, offset + n);
  node.reserved = std::max(node.reserved, node.disk_size);
  return true;
}

bool FileStore::Read(const FileNode& node, uint64_t offset, void* data, size_t n) const {
  if (node.dead) return false;
  if (node.touched) return node.OverlayRead(offset, data, n);
  return node.fd >= 0 && sys::ReadAt(node.fd, offset, data, n);
}

int64_t FileStore::Size(const FileNode& node) const {
  if (node.dead) return -1;
  if (node.touched) return static_cast<int64_t>(node.size);
  struct stat st {};
  if (node.fd < 0 || fstat(node.fd, &st) != 0) return -1;
  return st.st_size;
}

int16_t FileStore::Remove(const std::string& name) {
  const std::string path = Absolute(name);
  std::shared_ptr<FileNode> node = Find(path);
  if (node != nullptr && node->attached) return SC_BADOPEN;  // an open file stays
  if (in_operation_) {
    if (!InJournalFolder(path)) {
      operation_failed_ = true;
      Fail(name);
      return SC_BADOPEN;
    }
    if (node != nullptr) {
      switch (node->fate) {
        case FileFate::kRemoved:
          return SC_NOFILE;
        case FileFate::kCreated:
          // Made and removed by the same operation: it never was.
          std::erase(touched_, node);
          node->touched = false;
          nodes_.erase(path);
          return SC_SUCCESS;
        case FileFate::kKept:
        case FileFate::kReplaced:
          break;
      }
    } else {
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return SC_NOFILE;
        Fail(name);
        return SC_BADOPEN;
      }
      if (S_ISDIR(st.st_mode)) return SC_BADOPEN;
      node = NewNode(path, name);
    }
    if (!FolderWritable(path) || sys::WritesRefusedTo(path)) {
      operation_failed_ = true;
      Fail(name);
      return SC_WRITEFAIL;
    }
    node->name = name;
    node->fate = FileFate::kRemoved;
    node->pages.clear();
    node->size = 0;
    Touch(node);
    return SC_SUCCESS;
  }
  if (node != nullptr && (!Checkpoint() || Find(path) != nullptr)) {
    Fail(name);
    return SC_WRITEFAIL;
  }
  if (sys::Remove(path)) return SC_SUCCESS;
  if (errno == ENOENT) return SC_NOFILE;
  Fail(name);
  return errno == EISDIR || errno == EPERM ? SC_BADOPEN : SC_WRITEFAIL;
}

void FileStore::SyncFolderOf(const std::string& name) {
  // Inside an operation the checkpoint syncs the folders of what it made.
  if (!in_operation_) sys::SyncDirectory(sys::ParentOf(Absolute(name)));
}

// --- The journal and the operations ---------------------------------------

bool FileStore::InJournalFolder(const std::string& path) const {
  return journal_.is_open() && sys::ParentOf(path) == journal_folder_;
}

std::string FileStore::JournalPath(const std::string& path) const {
  return path.substr(path.find_last_of('/') + 1);
}

std::string FileStore::PathFromJournal(const std::string& name) const {
  return journal_folder_ == "/" ? "/" + name : journal_folder_ + "/" + name;
}

bool FileStore::HoldsJournal(const std::string& name) const {
  return journal_.is_open() && journal_.path() == Absolute(name);
}

int16_t FileStore::OpenJournal(const std::string& name, bool salvage) {
  if (journal_.is_open()) CloseJournal();
  fault_.clear();
  carried_out_ = 0;
  const std::string path = Absolute(name);
  if (!journal_.Open(path)) {
    const int error = errno;  // the caller tells the user why
    Fail(name);
    errno = error;
    return SC_BADOPEN;
  }
  journal_name_ = name;
  journal_folder_ = sys::ParentOf(path);
  const int16_t recovered = Recover(salvage);
  if (recovered < 0) {
    // The journal stays as it is for the next try; nothing of it is
    // trusted to the files held for it.
    for (auto it = nodes_.begin(); it != nodes_.end();) {
      if (it->second->retained && !it->second->attached) {
        if (it->second->fd >= 0) ::close(it->second->fd);
        it = nodes_.erase(it);
      } else {
        ++it;
      }
    }
    folders_to_sync_.clear();
    journal_.Close();
  }
  return recovered;
}

int16_t FileStore::Recover(bool salvage) {
  std::string bytes;
  if (!journal_.ReadAll(&bytes)) {
    Fail(journal_name_);
    return SC_JOURNAL;
  }
  if (bytes.empty()) return SC_SUCCESS;
  JournalContents contents = DecodeJournal(bytes);
  std::vector<JournalRecord>& records = contents.records;
  // A journal names files of its own folder only: one that names another
  // place (a path, "..") is not ours to carry out, nor is what follows it.
  const size_t trusted = TrustedRecords(records);
  // A damaged journal is refused as a whole; a salvage carries out the
  // records before the damage, which are whole and in sequence, and drops
  // the rest (the caller has kept a copy of the journal).
  if ((contents.damaged || trusted < records.size()) && !salvage) {
    Fail(journal_name_);
    return SC_BADJOURNAL;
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
      if (!Apply(entry, true, removedLater)) return SC_JOURNAL;
    }
    sequence_ = records[r].sequence;
  }
  carried_out_ = static_cast<int32_t>(records.size());
  return Checkpoint() ? SC_SUCCESS : SC_JOURNAL;
}

int16_t FileStore::CloseJournal() {
  if (!journal_.is_open()) return SC_SUCCESS;
  Abort();
  const bool clean = Checkpoint();
  // Every file held for the journal is let go; when the checkpoint failed,
  // the journal keeps what they may lack for the next recovery.
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    FileNode& node = *it->second;
    node.retained = false;
    if (!node.attached && !node.written_through) {
      if (node.fd >= 0) ::close(node.fd);
      node.fd = -1;
      node.dead = true;
      it = nodes_.erase(it);
    } else {
      node.touched = false;
      node.pages.clear();
      node.size = node.disk_size;
      ++it;
    }
  }
  folders_to_sync_.clear();
  broken_ = false;
  journal_.Close();
  return clean ? SC_SUCCESS : SC_JOURNAL;
}

int16_t FileStore::Begin() {
  if (!journal_.is_open() || broken_) {
    if (!broken_) fault_ = journal_name_;
    return SC_JOURNAL;
  }
  if (in_operation_) return SC_BADSTATE;
  in_operation_ = true;
  operation_failed_ = false;
  fault_.clear();
  touched_.clear();
  return SC_SUCCESS;
}

void FileStore::Abort() {
  if (!in_operation_) return;
  for (const std::shared_ptr<FileNode>& node : touched_) {
    node->pages.clear();
    node->touched = false;
    node->size = node->disk_size;
    const FileFate fate = node->fate;
    node->fate = FileFate::kKept;
    // A file the operation made, or a removed one the library did not
    // hold, was never the library's: an open of it is dead now.
    const bool never_held = fate == FileFate::kCreated || (fate != FileFate::kKept && node->fd < 0);
    if (never_held) {
      node->dead = true;
      auto found = nodes_.find(node->path);
      if (found != nodes_.end() && found->second == node) nodes_.erase(found);
    } else {
      ForgetIfIdle(node);
    }
  }
  touched_.clear();
  in_operation_ = false;
  operation_failed_ = false;
}

std::vector<JournalEntry> FileStore::EntriesOfOperation() const {
  std::vector<JournalEntry> entries;
  for (const std::shared_ptr<FileNode>& node : touched_) {
    JournalEntry e;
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
      // Pages that follow each other make one range: one write each.
      for (const auto& [page, bytes] : node->pages) {
        const uint64_t begin = page * kOverlayPage;
        if (begin >= node->size) continue;
        const size_t length =
            static_cast<size_t>(std::min<uint64_t>(kOverlayPage, node->size - begin));
        const std::string_view part(reinterpret_cast<const char*>(bytes.data()), length);
        if (!e.ranges.empty() && e.ranges.back().offset + e.ranges.back().bytes.size() == begin) {
          e.ranges.back().bytes += part;
        } else {
          e.ranges.push_back({begin, std::string(part)});
        }
      }
    }
    if (e.action == JournalAction::kModify && e.ranges.empty() && node->size == node->disk_size)
      continue;
    entries.push_back(std::move(e));
  }
  return entries;
}

int16_t FileStore::Commit() {
  if (!in_operation_) return SC_BADSTATE;
  if (operation_failed_) {
    Abort();
    return SC_WRITEFAIL;
  }
  const std::vector<JournalEntry> entries = EntriesOfOperation();
  if (entries.empty()) {
    Abort();  // nothing changed: nothing to keep
    return SC_SUCCESS;
  }
  bool unknown = false;
  if (!journal_.Append(EncodeJournalRecord(sequence_ + 1, entries), &unknown)) {
    Fail(journal_name_);
    // When not even the cut-back took, the record may yet be found whole:
    // the journal is kept for the next start rather than emptied.
    if (unknown) broken_ = true;
    Abort();
    return SC_WRITEFAIL;
  }
  // The commit point is passed: the operation has happened.
  ++sequence_;
  in_operation_ = false;
  bool applied = true;
  for (const JournalEntry& entry : entries) applied = Apply(entry, false, false) && applied;
  for (const std::shared_ptr<FileNode>& node : touched_) {
    if (!node->touched) ForgetIfIdle(node);
  }
  touched_.clear();
  if (!applied) {
    broken_ = true;
    return SC_UNAPPLIED;
  }
  size_t held = 0;
  for (const auto& [path, node] : nodes_) held += node->retained ? 1 : 0;
  if (journal_.size() > kJournalLimit || held > kMostHeldFiles) Checkpoint();
  return SC_SUCCESS;
}

bool FileStore::WriteRanges(FileNode& node, const JournalEntry& entry) {
  for (const JournalRange& range : entry.ranges) {
    if (!sys::WriteAt(node.fd, node.path, range.offset, range.bytes.data(), range.bytes.size()))
      return Fail(node.name);
    node.disk_size = std::max<uint64_t>(node.disk_size, range.offset + range.bytes.size());
  }
  if (node.disk_size != entry.size) {
    if (!sys::Truncate(node.fd, node.path, entry.size)) return Fail(node.name);
    node.disk_size = entry.size;
  }
  node.retained = true;
  // What the operation wrote is the file's now.
  node.touched = false;
  node.pages.clear();
  node.fate = FileFate::kKept;
  node.size = node.disk_size;
  node.reserved = std::max(node.reserved, node.disk_size);
  return true;
}

std::shared_ptr<FileNode> FileStore::NewNode(const std::string& path, const std::string& name) {
  auto node = std::make_shared<FileNode>();
  node->path = path;
  node->name = name;
  nodes_[path] = node;
  return node;
}

bool FileStore::Apply(const JournalEntry& entry, bool recovering, bool removedLater) {
  const std::string path = PathFromJournal(entry.path);
  std::shared_ptr<FileNode> node = Find(path);
  const std::string& name = node != nullptr ? node->name : entry.path;
  auto drop_descriptor = [&node] {
    if (node != nullptr && node->fd >= 0) ::close(node->fd);
    if (node != nullptr) node->fd = -1;
  };
  switch (entry.action) {
    case JournalAction::kRemove: {
      drop_descriptor();
      if (!sys::Remove(path) && errno != ENOENT) return Fail(name);
      folders_to_sync_.insert(sys::ParentOf(path));
      if (node != nullptr) {
        node->dead = true;
        node->touched = false;
        node->pages.clear();
        nodes_.erase(path);
      }
      return true;
    }
    case JournalAction::kCreate:
    case JournalAction::kReplace: {
      drop_descriptor();
      // A recovery makes the file afresh whatever an earlier try left.
      if ((entry.action == JournalAction::kReplace || recovering) && !sys::Remove(path) &&
          errno != ENOENT)
        return Fail(name);
      folders_to_sync_.insert(sys::ParentOf(path));
      const int fd = sys::OpenCreating(path, kOpenFlags | O_EXCL | O_NOFOLLOW);
      if (fd < 0) return Fail(name);
      if (!sys::LockWithoutWaiting(fd)) {
        ::close(fd);
        return Fail(name);
      }
      if (node == nullptr) node = NewNode(path, entry.path);
      node->fd = fd;
      node->disk_size = node->reserved = 0;
      node->cannot_reserve = false;
      return WriteRanges(*node, entry);
    }
    case JournalAction::kModify: {
      if (node == nullptr || node->fd < 0) {
        uint64_t size = 0;
        const int fd = sys::OpenLocked(path, kOpenFlags | O_NOFOLLOW, &size);
        if (fd < 0) return errno == ENOENT && removedLater ? true : Fail(name);
        if (node == nullptr) node = NewNode(path, entry.path);
        node->fd = fd;
        node->disk_size = node->reserved = size;
      }
      return WriteRanges(*node, entry);
    }
  }
  return Fail(name);
}

bool FileStore::Checkpoint() {
  if (!journal_.is_open()) return true;
  if (broken_) return Fail(fault_.empty() ? journal_name_ : fault_);
  for (const auto& [path, node] : nodes_) {
    if (node->retained && node->fd >= 0 && !sys::Sync(node->fd, path, false))
      return Fail(node->name);
  }
  for (const std::string& folder : folders_to_sync_) {
    if (!sys::SyncDirectory(folder)) return Fail(folder);
  }
  if (journal_.size() > 0 && !journal_.Clear()) return Fail(journal_name_);
  folders_to_sync_.clear();
  std::vector<std::shared_ptr<FileNode>> idle;
  for (const auto& [path, node] : nodes_) {
    if (node->retained) node->written_through = false;  // synced above
    node->retained = false;
    idle.push_back(node);
  }
  for (const std::shared_ptr<FileNode>& node : idle) ForgetIfIdle(node);
  return true;
}

}  // namespace softc

namespace softc {

bool FileStore::SetSize(FileNode& node, uint64_t size) {
  if (node.dead || !in_operation_ || node.fate == FileFate::kRemoved) return Fail(node.name);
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
      if (!node.OverlayWrite(size, zeros.data(), zeros.size())) return Fail(node.name);
    }
    for (auto it = node.pages.lower_bound(inPage == 0 ? page : page + 1); it != node.pages.end();)
      it = node.pages.erase(it);
    node.size = size;
  }
  Touch(Find(node.path));
  return true;
}

int16_t FileStore::ReadWhole(const std::string& name, std::string* bytes) const {
  const std::string path = Absolute(name);
  bytes->clear();
  if (auto node = Find(path); node != nullptr && !node->dead) {
    if (node->touched && node->fate == FileFate::kRemoved) return SC_NOFILE;
    const int64_t size = Size(*node);
    if (size < 0) return SC_BADOPEN;
    bytes->resize(static_cast<size_t>(size));
    return Read(*node, 0, bytes->data(), bytes->size()) ? SC_SUCCESS : SC_BADOPEN;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? SC_NOFILE : SC_BADOPEN;
  struct stat st {};
  bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (read) {
    bytes->resize(static_cast<size_t>(st.st_size));
    read = bytes->empty() || sys::ReadAt(fd, 0, bytes->data(), bytes->size());
  }
  ::close(fd);
  return read ? SC_SUCCESS : SC_BADOPEN;
}

int16_t FileStore::ReadRange(const std::string& name, uint64_t offset, size_t n,
                             std::string* bytes, uint64_t* size) const {
  const std::string path = Absolute(name);
  bytes->clear();
  const auto take = [&](uint64_t whole) {
    if (size != nullptr) *size = whole;
    const uint64_t end = std::min<uint64_t>(whole, offset + n);
    bytes->resize(end > offset ? static_cast<size_t>(end - offset) : 0);
  };
  if (auto node = Find(path); node != nullptr && !node->dead) {
    if (node->touched && node->fate == FileFate::kRemoved) return SC_NOFILE;
    const int64_t whole = Size(*node);
    if (whole < 0) return SC_BADOPEN;
    take(static_cast<uint64_t>(whole));
    return bytes->empty() || Read(*node, offset, bytes->data(), bytes->size()) ? SC_SUCCESS
                                                                                : SC_BADOPEN;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? SC_NOFILE : SC_BADOPEN;
  struct stat st {};
  bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (read) {
    take(static_cast<uint64_t>(st.st_size));
    read = bytes->empty() || sys::ReadAt(fd, offset, bytes->data(), bytes->size());
  }
  ::close(fd);
  return read ? SC_SUCCESS : SC_BADOPEN;
}

bool FileStore::ReadBefore(const FileNode& node, uint64_t offset, uint64_t end,
                           std::string* bytes) const {
  bytes->clear();
  if (end <= offset) return true;
  bytes->resize(static_cast<size_t>(end - offset));
  if (node.fd >= 0) return sys::ReadAt(node.fd, offset, bytes->data(), bytes->size());
  // A file the library did not hold (one an operation removes unopened).
  const int fd = ::open(node.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool read = sys::ReadAt(fd, offset, bytes->data(), bytes->size());
  ::close(fd);
  return read;
}

bool FileStore::OperationChanges(const std::string& except,
                                 std::vector<FileChange>* changes) const {
  changes->clear();
  if (!in_operation_) return false;
  for (const std::shared_ptr<FileNode>& node : touched_) {
    FileChange change;
    change.name = JournalPath(node->path);
    if (change.name == except) continue;
    // A file not held before the operation: its size before is its size on disk.
    uint64_t diskSize = node->disk_size;
    if (node->fd < 0 && node->fate != FileFate::kCreated) {
      struct stat st {};
      if (::lstat(node->path.c_str(), &st) != 0) return false;
      diskSize = static_cast<uint64_t>(st.st_size);
    }
    change.before = {node->fate != FileFate::kCreated,
                     node->fate == FileFate::kCreated ? 0 : diskSize};
    change.after = {node->fate != FileFate::kRemoved,
                    node->fate == FileFate::kRemoved ? 0 : node->size};
    if (node->fate != FileFate::kKept) {
      // Made, made again or removed: the whole of it on either side.
      ChangedRange whole;
      if (change.before.exists && !ReadBefore(*node, 0, diskSize, &whole.before)) return false;
      if (change.after.exists) {
        whole.after.resize(static_cast<size_t>(node->size));
        if (!node->OverlayRead(0, whole.after.data(), whole.after.size())) return false;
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
        if (!ReadBefore(*node, begin, std::min(diskSize, begin + kOverlayPage), &range.before))
          return false;
        const uint64_t afterEnd = std::min(node->size, begin + kOverlayPage);
        if (afterEnd > begin) {
          range.after.resize(static_cast<size_t>(afterEnd - begin));
          if (!node->OverlayRead(begin, range.after.data(), range.after.size())) return false;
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
  return true;
}

}  // namespace softc
