#pragma once
// A deposit's change made directly through the database library, as the
// transaction form makes it: the transaction record and its date key, the
// NAV history record and its key, the master record rewritten, as one
// operation. And the same deposits in bulk, to show that work of many
// records pays one sync, not one per record.

#include <filesystem>

#include "measures.h"

namespace bench {

Measure LibraryDeposits(const std::filesystem::path& folder, int deposits, int rounds);

struct Bulk {
  int deposits = 0;
  double outside = 0;  // no operation: written through, synced at the close
  long outside_syncs = 0;
  double one_operation = 0;  // all in one operation
  long one_operation_syncs = 0;
};
Bulk BulkDeposits(const std::filesystem::path& folder, int deposits);

}  // namespace bench
