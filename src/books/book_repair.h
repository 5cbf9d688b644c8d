#pragma once
// Repair of what Check Books found: first a copy of every file it will
// change (book_backup.h), then the counts of tables made the whole records
// present, indexes rebuilt from their tables (the expression the program
// keeps, compact, no free list), and master share balances set to what the
// fund's rows give by the purchase rule. The files must not be open in the
// program.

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
