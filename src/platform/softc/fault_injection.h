#pragma once
// Test hooks of the library's file calls: let a test process die at an exact
// point of a workload, to check what a crash leaves on disk; make the writes
// to one file fail, to check what the program does on a full disk; or record
// every call that changes a file, to rebuild what a power loss could leave.

#include <cstdint>
#include <functional>
#include <string>

namespace softc {

// From now on, the library counts the system calls by which it changes
// files: every write, truncation, creation, removal, space reservation and
// sync (of a file or of a folder). The call with number `writeNumber`
// (counting from 1) is not made: the process ends at once with
// _exit(exitStatus) instead. A writeNumber of 0 turns the hook off.
void ExitBeforeWrite(long writeNumber, int exitStatus);

// From now on, every write to a file whose path is fileName or ends in
// "/" + fileName fails as a write refused by the operating system (a full
// disk): nothing is written, and the operation returns SC_WRITEFAIL. Inside
// an operation the write is refused at the call that makes it; the journal
// and the writes that carry out a committed operation are refused alike.
// Several names may be armed at once; they stay armed until
// ClearWriteFailures.
void FailWritesTo(std::string fileName);
void ClearWriteFailures();

// From now on, every open or creation of a file named so (matched as
// above) fails as the operating system refuses it with systemError
// (EACCES: permission denied): nothing is opened or made, the operation
// returns SC_BADOPEN and errno holds systemError. Armed until
// ClearOpenFailures.
void FailOpensOf(std::string fileName, int systemError);
void ClearOpenFailures();

// One system call that changed a file or made changes durable.
enum class FileCallKind {
  kWrite,          // offset, bytes
  kTruncate,       // offset = the new size
  kCreate,         // the file was made (or opened with O_CREAT)
  kRemove,         // the name was unlinked
  kReserve,        // room reserved beyond the end; the contents are unchanged
  kSync,           // the file's data and size are on stable storage
  kSyncDirectory,  // the entries of the folder `path` are on stable storage
};
struct FileCall {
  FileCallKind kind;
  std::string path;  // absolute
  uint64_t offset = 0;
  std::string bytes;
};

// From now on every such call that succeeded is passed to recorder, in the
// order made. An empty function turns the hook off.
void RecordFileCalls(std::function<void(const FileCall&)> recorder);

}  // namespace softc
