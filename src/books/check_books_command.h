#pragma once
// File/Check Books (menu command 122) and tlvx --check [--repair].

#include <string>

#include "books/book_findings.h"
#include "platform/owl/owl.h"

// Closes the master pair, runs the Check Books dialog and opens the pair
// again; when the books still cannot be opened, says so and ends the run
// with status 1.
void CheckBooksFromMenu(TWindowsObject* mainWindow);

// The same check without a window, before the master pair is opened: one
// line per finding (on standard output, as the check's output), the changes
// of a repair, a progress line now and then for large books. The exit
// status: 0 only when the books are (now) sound.
int CheckBooksFromCommandLine(bool repair);

// The text of a check's result for the user: one line per finding, or that
// the books are sound.
std::string CheckSummary(const BookCheck& check);
