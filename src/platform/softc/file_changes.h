#pragma once
// What an operation in progress changes, file by file, with the bytes each
// changed range held before it and holds after it; and plain file calls
// through the library (their writes, inside an operation, wait in it as
// every write does: journal.h).
//
// A program keeps the changes to take an operation back later: the ranges'
// `before` bytes with the sizes give the files as they were, the `after`
// bytes tell what must still be there for that to be sound. Files are named
// as the journal names them, by their plain names in the journal's folder.

#include <cstdint>
#include <string>
#include <vector>

namespace softc {

struct FileSide {
  bool exists = false;
  uint64_t size = 0;
};

// Bytes at offset: `before` clipped to the old size, `after` to the new one.
// A file made or removed has one range from 0 holding all of it.
struct ChangedRange {
  uint64_t offset = 0;
  std::string before;
  std::string after;
};

struct FileChange {
  std::string name;
  FileSide before;
  FileSide after;
  std::vector<ChangedRange> ranges;
};

// The changes of the operation in progress so far, in the order the files
// were first changed, leaving out the file named `except` (plain name).
// False outside an operation or when a file below could not be read.
bool OperationChanges(const std::string& except, std::vector<FileChange>* changes);

// The whole file as the library sees it (an operation's overlays
// included): SC_SUCCESS, SC_NOFILE when there is none, else an error.
int16_t ReadWholeFile(const std::string& name, std::string* bytes);
// Up to n bytes from offset (fewer past the end), and the file's size: so
// that a reader of a long file's end need not read all of it.
int16_t ReadFileRange(const std::string& name, uint64_t offset, size_t n, std::string* bytes);
int16_t FileSizeOf(const std::string& name, uint64_t* size);
// Writes bytes at offset, making the file when there is none.
int16_t WriteFileRange(const std::string& name, uint64_t offset, const std::string& bytes);
// Cuts or extends (with zeros) the file to size; only inside an operation.
int16_t SetFileSize(const std::string& name, uint64_t size);

}  // namespace softc
