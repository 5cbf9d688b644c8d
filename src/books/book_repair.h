#pragma once
// Repair of what Check Books found: a damaged journal first, copied into
// the backup folder, then the operations before the damage carried out and
// the journal emptied, and the books checked anew; then a copy of every
// file the repair will change (book_backup.h), then the counts of tables made the whole records
// present, indexes rebuilt from their tables (the expression the program
// keeps, compact, no free list), and master share balances set to what the
// fund's rows give by the purchase rule. The changes are one user operation
// (user_operation.h): all of them reach the books, durably, or none does.
// The files must not be open in the program.

#include <string>
#include <vector>

#include "books/book_findings.h"

struct BookRepair {
  bool done = false;
  std::string backupFolder;
  std::vector<std::string> changes;  // what it changed, one line each
  std::string failure;               // when not done: what stopped it, for the user
};

BookRepair RepairBooks(const BookCheck& check);
