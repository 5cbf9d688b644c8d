#pragma once
// The history entry of a user operation, written into the operation itself
// just before it commits: what it changed, file by file (history_log.h).
// One write more in the operation, and nothing more to sync.

#include <string>

#include "history/history_trim.h"

namespace history {

// Inside the operation; true when recorded, or when it changed nothing.
bool RecordOperation(const std::string& what, const std::string& file,
                     const KeepRule& rule = KeepRule{});

// The program's today as the history writes it: YYYY-MM-DD.
std::string HistoryDate();

}  // namespace history
