#pragma once
// Test hooks of the file calls (file_calls.h): let a test process die at an
// exact point of a workload, to check what a crash leaves on disk; refuse
// the writes to one file or the opens of another, or give the disk only so
// much room, to check what the program does on a full disk or a refused
// file; record every call that changes a file, to rebuild what a power loss
// could leave; count reads and writes.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_calls/file_status.h"

namespace file_calls {

// From now on the changing calls (IsMutating) are counted; the call with
// number `callNumber` (counting from 1) is not made: the process ends at
// once with _exit(exitStatus) instead. A callNumber of 0 turns the hook off.
void ExitBeforeCall(long callNumber, int exitStatus);

// From now on every call of this kind on a file (or folder) whose path is
// fileName or ends in "/" + fileName fails with systemError: nothing is
// done. Several may be armed at once; they stay armed until cleared.
void FailCalls(FileCallKind kind, std::string fileName, int systemError);
void ClearCallFailures();
// The error armed for a call of this kind on the path; 0 for none.
int CallRefusal(FileCallKind kind, const std::string& path);

// Every write and reservation of room of the file fails as on a full disk
// (ENOSPC): nothing is written. Armed until ClearWriteFailures.
void FailWritesTo(std::string fileName);
void ClearWriteFailures();
// Is the path armed by FailWritesTo?
bool WritesRefusedTo(const std::string& path);

// Every open or creation of the file fails with systemError (EACCES:
// permission denied): nothing is opened or made. Armed until
// ClearOpenFailures.
void FailOpensOf(std::string fileName, int systemError);
void ClearOpenFailures();
// The error FailOpensOf arms for an open of the path; 0 for none.
int OpenRefusal(const std::string& path);

// From now on the disk has room for `bytes` more than the files held when
// the limit was set: a call that would take more of it (a write past the
// room a file holds, a reservation) fails with ENOSPC and is not made;
// truncations, removals and given-back room make room again. Room is
// counted in blocks of kBlockSize bytes, as a file system allocates it.
inline constexpr uint64_t kBlockSize = 4096;
void LimitFreeSpace(uint64_t bytes);
void ClearFreeSpaceLimit();

// One changing call that succeeded.
struct FileCall {
  FileCallKind kind;
  std::string path;  // absolute
  uint64_t offset = 0;
  std::string bytes;
  std::string target;  // kRename: the new name (absolute)
};

// From now on every changing call that succeeded is passed to recorder, in
// the order made. An empty function turns the hook off.
void RecordFileCalls(std::function<void(const FileCall&)> recorder);

// The number of reads and of writes (refused ones not counted) made so far
// in this process.
long long FileReadsMade();
long long FileWritesMade();

}  // namespace file_calls
