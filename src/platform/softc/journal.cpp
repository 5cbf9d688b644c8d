/*
 * Keeps the journal's descriptor together with end_, the offset where the next record goes. Open
 * has to succeed first: reading, appending and clearing return an EBADF failure while no file is
 * open. Append moves end_ only after its sync, and Clear sets it back to 0 only after its own.
 */
#include "platform/softc/journal.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/file_calls/file_calls.h"

namespace softc {

using file_calls::Status;

// The members are set only once every step has succeeded, so a failed open leaves the object
// closed, and the journal it held before is closed too. Only ENOENT leads to a creation.
Status JournalFile::Open(const std::string& path) {
  Close();
  constexpr int kFlags = O_RDWR | O_NOFOLLOW;
  file_calls::Opened opened = file_calls::OpenLocked(path, kFlags);
  if (!opened.status && opened.status.error == ENOENT) {
    opened = file_calls::Create(path, kFlags | O_EXCL);
    if (!opened.status) return opened.status;
    // The journal's own entry must survive a power loss, or a commit synced
    // into it could vanish with it.
    Status made = file_calls::Lock(opened.fd, path);
    if (made) made = file_calls::SyncFolderOf(path);
    if (!made) {
      file_calls::Close(opened.fd, path);
      return made;
    }
  }
  if (!opened.status) return opened.status;
  fd_ = opened.fd;
  path_ = path;
  end_ = opened.size;
  return {};
}

void JournalFile::Close() {
  if (fd_ >= 0) file_calls::Close(fd_, path_);
  fd_ = -1;
  path_.clear();
  end_ = 0;
}

Status JournalFile::ReadAll(std::string* bytes) const {
  if (fd_ < 0) return file_calls::Failed(file_calls::FileCallKind::kRead, EBADF, path_);
  uint64_t size = 0;
  if (Status known = file_calls::SizeOf(fd_, path_, &size); !known) return known;
  bytes->assign(static_cast<size_t>(size), '\0');
  if (bytes->empty()) return {};
  return file_calls::ReadAt(fd_, path_, 0, bytes->data(), bytes->size());
}

Status JournalFile::Append(const std::string& record, bool* unknown) {
  return Append([&record](const JournalPut& put) { return put(record); }, unknown);
}

Status JournalFile::Append(const RecordPieces& record, bool* unknown) {
  *unknown = false;
  if (fd_ < 0) return file_calls::Failed(file_calls::FileCallKind::kWrite, EBADF, path_);
  uint64_t at = end_;
  Status written;
  // Pieces follow each other from `at`, while end_ keeps the old end for the cut below. With end_
  // at 500, pieces of 300 and 100 bytes go to 500 and 800, and end_ becomes 900 after the sync.
  const bool whole = record([&](std::string_view piece) {
    written = file_calls::WriteAt(fd_, path_, at, piece.data(), piece.size());
    if (written) at += piece.size();
    return written.ok();
  });
  // The producer gave up although no write failed; without a failure set here the incomplete
  // record would be synced and counted as good.
  if (written && !whole) written = file_calls::Failed(file_calls::FileCallKind::kWrite, EIO, path_);
  if (written) written = file_calls::Sync(fd_, path_, true);
  if (written) {
    end_ = at;
    return written;
  }
  // Whatever part of the record reached the file goes again, so that the
  // next record follows the last good one and no later recovery finds this
  // one complete.
  Status cut = file_calls::Truncate(fd_, path_, end_);
  if (cut) cut = file_calls::Sync(fd_, path_, true);
  *unknown = !cut;
  return written;
}

Status JournalFile::Clear() {
  if (fd_ < 0) return file_calls::Failed(file_calls::FileCallKind::kTruncate, EBADF, path_);
  Status cleared = file_calls::Truncate(fd_, path_, 0);
  if (cleared) cleared = file_calls::Sync(fd_, path_, true);
  if (cleared) end_ = 0;
  return cleared;
}

}  // namespace softc
