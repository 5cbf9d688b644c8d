#pragma once
// Test hook of the library's writes: lets a test process die at an exact
// point of a workload, to check what a crash leaves on disk.

namespace softc {

// From now on, the library counts its writes; the write with number
// `writeNumber` (counting from 1) is not made: the process ends at once with
// _exit(exitStatus) instead. A writeNumber of 0 turns the hook off.
void ExitBeforeWrite(long writeNumber, int exitStatus);

}  // namespace softc
