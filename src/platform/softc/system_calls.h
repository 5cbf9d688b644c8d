#pragma once
// The system calls by which the library changes files, each passed through
// the test hooks of fault_injection.h: every call here counts as one
// mutating call for ExitBeforeWrite and is recorded when it succeeded.
// errno is left as the system set it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace softc::sys {

// Exactly n bytes at offset; false when the system refused (or the hook).
bool WriteAt(int fd, const std::string& path, uint64_t offset, const void* data, size_t n);
bool Truncate(int fd, const std::string& path, uint64_t size);
// open(2) with O_CREAT among the flags; the descriptor or -1 (also when
// FailOpensOf refuses it: nothing is called then).
int OpenCreating(const std::string& path, int flags);
// unlink(2); false with errno ENOENT when there was no such file.
bool Remove(const std::string& path);
// Reserves room for [offset, offset + length) without changing the size.
// True when reserved or when the file system cannot reserve (then
// *unsupported is set); false on a full disk or another error.
bool Reserve(int fd, const std::string& path, uint64_t offset, uint64_t length, bool* unsupported);
// fsync(2), or fdatasync(2) when dataOnly.
bool Sync(int fd, const std::string& path, bool dataOnly);
bool SyncDirectory(const std::string& dir);

// Exactly n bytes at offset, counted for FileReadsMade (read_counter.h);
// false on a short read or an error. Not a mutating call.
bool ReadAt(int fd, uint64_t offset, void* data, size_t n);

// Opens an existing plain file (open(2) flags without O_CREAT) and takes
// its exclusive lock without waiting; the descriptor, or -1 when the file is
// missing, no plain file (errno EINVAL), locked by another open (errno
// EWOULDBLOCK) or refused by FailOpensOf. Its size into *size.
int OpenLocked(const std::string& path, int flags, uint64_t* size);
// Takes the exclusive lock of an open file without waiting.
bool LockWithoutWaiting(int fd);

// The system error an open or creation of the path is to fail with
// (FailOpensOf); 0 for none.
int OpenRefusal(const std::string& path);

// Is the path armed by FailWritesTo?
bool WritesRefusedTo(const std::string& path);

// The folder of a path ("." for a plain name).
std::string ParentOf(const std::string& path);

}  // namespace softc::sys
