#pragma once
// User operations through the whole program, run by the script presenter
// as a person would do them: the syncs each makes before the program says
// it is done and those of the close after it (the checkpoint), and the time
// of a deposit.

#include <filesystem>
#include <string>
#include <vector>

#include "measures.h"

namespace bench {

struct OperationSyncs {
  std::string name;
  long at_operation = 0;  // before its dialog closes or its note shows
  long at_close = 0;      // when the program ends
};
std::vector<OperationSyncs> ProgramOperationSyncs(const std::filesystem::path& folder);

// A deposit from the form's OK to the registry refilled: a session of
// `deposits` deposits less one of as many forms cancelled, per deposit.
Measure ProgramDeposits(const std::filesystem::path& folder, int deposits, int rounds);

}  // namespace bench
