#pragma once
// SQLite making a deposit's logical change: a row into the transactions and
// into the NAV history (each table with an index on its date) and the
// fund's master row rewritten, one transaction each, in WAL mode with
// synchronous=FULL.

#include <filesystem>

#include "measures.h"

namespace bench {

Measure SqliteDeposits(const std::filesystem::path& folder, int deposits, int rounds);

}  // namespace bench
