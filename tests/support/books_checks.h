#pragma once
// What a books folder holds, and whether it agrees with itself: the checks
// that the crash tests (crash_harness.h) run after every kill and every
// power loss, usable by any test that leaves books behind.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The books as their readers see them, file by file: a table as its record
// count and every record (deletion mark and stored text), an index as its
// entries in order (read with the library), any other file as its bytes.
// The journal, WIN.INI and the dates of change in table headers are left
// out. Two folders with equal contents hold the same books.
using BooksContents = std::map<std::string, std::string>;
BooksContents ReadBooksContents(const std::filesystem::path& dir);

// What is wrong with the books of dir; empty when they agree with
// themselves:
//  - every table opens and its record count matches its size;
//  - every index opens and walks in key order;
//  - every active record of a table has exactly one key in its index (its
//    name, or its date), and no key names a deleted or missing record;
//  - every active master record has its fund's four files and every fund
//    file its one active master record;
//  - a fund's master share balance is the sum of its rows by the purchase
//    rule ("Deposit" and "Reinvest" add, the rest subtract);
//  - the program starts without a message and opens every fund's registry
//    without one.
std::vector<std::string> BooksProblems(const std::filesystem::path& dir);

}  // namespace testing_support
