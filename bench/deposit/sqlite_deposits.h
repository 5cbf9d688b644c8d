#pragma once
// SQLite making a deposit's logical change: a row into the transactions and
// into the NAV history (each table with an index on its date) and the
// fund's master row rewritten, one transaction each, in WAL mode with
// synchronous=FULL. With rowsBefore, both tables hold that many rows
// before the first deposit, as a fund kept for a while does.

#include <filesystem>

#include "measures.h"

namespace bench {

Measure SqliteDeposits(const std::filesystem::path& folder, int deposits, int rounds,
                       int rowsBefore = 0);

}  // namespace bench
