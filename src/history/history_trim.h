#pragma once
// How long the history keeps what it holds: at least the last 1,000
// operations, and every entry of the last 90 days; older entries are cut off
// the front, inside an operation's commit. A cut is looked for once every
// 1,000 operations, so that an operation's cost does not grow with the
// history (the file holds at most some 2,000 operations and 90 days' worth).
// A fund deletion keeps the fund's files in its entry: they stay while the
// deletion can be undone, and go with the entry.

#include <cstdint>
#include <string>

#include "history/history_log.h"

namespace history {

struct KeepRule {
  uint32_t operations = 1000;
  int days = 90;
  uint32_t checkEvery = 1000;
};

// The index of the first entry kept of contents: every entry before it is
// an operation not among the last `operations`, or an undo or redo, and
// dated before the `days` days up to today (YYYY-MM-DD). 0 keeps all.
size_t FirstKept(const HistoryContents& contents, const KeepRule& rule, const std::string& today);

// Inside an operation, after its entry was written (the newest operation's
// number `lastNumber`): cuts the history's front when the rule allows and
// its time has come. False when the file could not be read or written.
bool TrimHistory(const HistoryHeader& header, uint32_t lastNumber, const KeepRule& rule,
                 const std::string& today);

}  // namespace history
