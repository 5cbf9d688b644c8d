#pragma once
// Test hook of the library's reads: how many reads of table and index files
// it has made, to check which operations go to the disk and which are served
// from the pages an open index keeps.

namespace softc {

// The number of file reads made so far in this process.
long long FileReadsMade();

}  // namespace softc
