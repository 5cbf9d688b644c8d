#pragma once
// The one way the program changes files: every write, truncation, creation,
// removal, rename, space reservation and sync of the books, the journal,
// Check Books' copies, CSV exports, PDF and print journals goes through
// these calls. Each call
//  - loops over short writes and EINTR itself, so a call is whole or failed;
//  - returns a Status naming the call, the system's error and the file;
//  - passes the test hooks of fault_hooks.h: a changing call is counted
//    (and may end the process before it is made), may be refused as on a
//    full disk, and is recorded when it succeeded.
// Reads and opens change nothing and are not counted as changing calls.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_calls/file_status.h"

namespace file_calls {

// Opens an existing file (open(2) flags without O_CREAT; O_CLOEXEC is
// added) and reads its size and kind.
Opened Open(const std::string& path, int flags);
// As Open, for a plain file only (EINVAL for anything else), with its
// exclusive advisory lock taken without waiting (EWOULDBLOCK when another
// open holds it).
Opened OpenLocked(const std::string& path, int flags);
// open(2) with O_CREAT among the flags (O_EXCL, O_NOFOLLOW as the caller
// asks).
Opened Create(const std::string& path, int flags, mode_t mode = 0644);
// Takes the exclusive advisory lock of an open file without waiting.
Status Lock(int fd, const std::string& path);
// The size of an open file.
Status SizeOf(int fd, const std::string& path, uint64_t* size);
// Lets a descriptor go; the error close(2) gave, if any.
Status Close(int fd, const std::string& path);

// Exactly n bytes at offset; ENODATA when the file ends before.
Status ReadAt(int fd, const std::string& path, uint64_t offset, void* data, size_t n);
// Exactly n bytes at offset.
Status WriteAt(int fd, const std::string& path, uint64_t offset, const void* data, size_t n);
Status Truncate(int fd, const std::string& path, uint64_t size);
// Reserves room on the disk for [offset, offset + length) without changing
// the size, so that writing there later cannot meet a full disk.
// CannotReserve tells a file system that has no such call.
Status Reserve(int fd, const std::string& path, uint64_t offset, uint64_t length);
bool CannotReserve(const Status& status);
// Gives back room reserved beyond the end of a file of `size` bytes.
Status GiveBack(int fd, const std::string& path, uint64_t size);
// fsync(2), or fdatasync(2) when dataOnly.
Status Sync(int fd, const std::string& path, bool dataOnly);
// Asks the system to start writing the file's bytes to the disk, without
// waiting (sync_file_range(2)): several files written so, then synced one
// by one, reach the disk together instead of one wait after another. It
// changes nothing and makes nothing durable, so it is no changing call.
void StartWriteBack(int fd);
// Makes the entries of a folder durable (those made or removed in it).
Status SyncFolder(const std::string& folder);
// ... of the folder that holds path.
Status SyncFolderOf(const std::string& path);
// unlink(2); ENOENT when there was no such file.
Status Remove(const std::string& path);
// Gives a file a new name in the same file system, only where that name is
// free (EEXIST otherwise): no rename ever replaces a file.
Status RenameWithoutReplacing(const std::string& from, const std::string& to);
// rename(2), over a file of that name if there is one: for a whole file
// made and synced beside the one it takes the place of (a day's backup made
// again), so that the name holds the old file or the new, never neither.
Status RenameReplacing(const std::string& from, const std::string& to);
Status MakeFolder(const std::string& path, mode_t mode = 0755);
// Removes an empty folder.
Status RemoveFolder(const std::string& path);

// The folder of a path ("." for a plain name, "/" for a name in the root).
std::string ParentOf(const std::string& path);
// The path made absolute against the current folder, dot segments removed.
std::string AbsolutePath(const std::string& path);

}  // namespace file_calls
