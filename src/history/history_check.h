#pragma once
// Check Books' look at the history (history_log.h): empty when it is sound
// or there is none; otherwise what is wrong, in the user's words.

#include <string>

namespace history {

std::string HistoryProblem();

}  // namespace history
