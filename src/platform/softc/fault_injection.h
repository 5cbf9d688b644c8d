#pragma once
// Test hooks of the library's writes: let a test process die at an exact
// point of a workload, to check what a crash leaves on disk, or make the
// writes to one file fail, to check what the program does on a full disk.

#include <string>

namespace softc {

// From now on, the library counts its writes; the write with number
// `writeNumber` (counting from 1) is not made: the process ends at once with
// _exit(exitStatus) instead. A writeNumber of 0 turns the hook off.
void ExitBeforeWrite(long writeNumber, int exitStatus);

// From now on, every write to a file whose path is fileName or ends in
// "/" + fileName fails as a write refused by the operating system (a full
// disk): nothing is written, and the operation returns SC_WRITEFAIL. Several
// names may be armed at once; they stay armed until ClearWriteFailures.
void FailWritesTo(std::string fileName);
void ClearWriteFailures();

// From now on, every open or creation of a file named so (matched as
// above) fails as the operating system refuses it with systemError
// (EACCES: permission denied): nothing is opened or made, the operation
// returns SC_BADOPEN and errno holds systemError. Armed until
// ClearOpenFailures.
void FailOpensOf(std::string fileName, int systemError);
void ClearOpenFailures();

}  // namespace softc
