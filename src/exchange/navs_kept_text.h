#pragma once
// What the summary of a transaction import says of the rows whose NAV the
// NAV history did not take (it holds another NAV for their day).

#include <functional>
#include <string>
#include <vector>

#include "exchange/import_store.h"

// "\n2 rows give their day a NAV other than the NAV history's; the history
// keeps its own:\n  line 4, 2023-12-29: 21.13, the history 21.10", the
// first few of them; "" for none. rowName names a row by its line ("line
// 4", a statement's transaction id); one and many say what a row is.
std::string NavsKeptText(const std::vector<HistoryNavKept>& kept,
                         const std::function<std::string(std::size_t line)>& rowName,
                         const char* one = "row", const char* many = "rows");
