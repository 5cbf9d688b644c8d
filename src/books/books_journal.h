#pragma once
// The journal of the books, in the books folder beside ACCOUNTS.DBF: opened
// at start, before anything reads the books, and kept open for the run.

#include <string>

inline constexpr const char* kBooksJournal = "TALLIVEX.JNL";

// Opens the journal and completes in the files every operation it holds
// (the library's SCDJOPEN). Empty when the books are ready; otherwise the
// message for the user, naming the journal or the file that could not be
// brought up to date, or why the journal could not be opened (another copy
// holds it, the folder is read-only). The books are then left as they are.
std::string OpenBooksJournal();
