#pragma once
// What a user waits for, through the whole program in this process (the
// script presenter, today fixed), on books made by MakeBooks: each figure is
// the run on the fund of n rows less the same run on the books of none, so
// that the program's start and end drop out; the raw walk is the library's
// own walk of the same table and index (WalkReadingFields), and the raw walk
// of the books adds the walk of the fund's NAV history (an entry a row, as
// the books hold it), which the whole-book passes read too.

#include <filesystem>

namespace bench {

struct WaitTimes {
  double rawWalk = 0;         // seconds
  double rawWalkOfBooks = 0;  // the registry's and the NAV history's
  double open = 0;            // the registry opened and closed again
  double report = 0;          // the registry report to the JOURNAL printer
  double check = 0;           // tlvx --check
  double exported = 0;        // tlvx --export
};

// The library's own walk of the fund's table and index (of n rows), seconds.
double RawRegistryWalk(const std::filesystem::path& books, int rows);

// books: with the fund of n rows; none: the same books with no rows.
WaitTimes MeasureWaits(const std::filesystem::path& books, const std::filesystem::path& none,
                       int rows);

// One more deposit, from the Add button to the registry shown again after
// the form's OK: a session of deposits + 1 deposits less a session of one,
// per deposit, each on a fresh copy of the books below parent (both end
// with the same checkpoint). Every deposit is on the disk when its form
// closes.
double DepositSeconds(const std::filesystem::path& books, const std::filesystem::path& parent,
                      int rows, int deposits);

}  // namespace bench
