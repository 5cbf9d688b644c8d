#pragma once
// Test hooks of the library's file access: how many reads and writes of
// table and index files it has made, to check which operations go to the
// disk, which are served from the pages an open index keeps, and how many
// writes a change takes.

namespace softc {

// The number of file reads made so far in this process.
long long FileReadsMade();
// The number of file writes made so far in this process (refused ones not
// counted).
long long FileWritesMade();

}  // namespace softc
