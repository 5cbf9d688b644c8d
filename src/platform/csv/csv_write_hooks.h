#pragma once
// Test hooks of the writes of a CsvFolder: let a test process die before an
// exact call, or record the calls, to check what a crash or a power loss
// can leave in the folder.

#include <string>
#include <vector>

namespace platform {

// A call of a CsvFolder that changes the file system.
struct CsvMutation {
  enum Kind { MakeFolder, Create, Write, SyncFile, Rename, Remove, SyncFolder, RemoveFolder };
  Kind kind;
  std::string name;    // the file (or, for the folder calls, the folder's path)
  std::string target;  // Rename: the new name
  std::string bytes;   // Write: what was written
};

// From now on the calls are counted; call number n (from 1) is not made: the
// process ends at once with _exit(exitStatus). 0 turns the hook off.
void ExitBeforeCsvMutation(long n, int exitStatus);
// Every call made from now on is appended to log (nullptr: no more).
void RecordCsvMutations(std::vector<CsvMutation>* log);

}  // namespace platform
