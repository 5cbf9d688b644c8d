#pragma once
// The journal of the books, in the books folder beside ACCOUNTS.DBF: opened
// at start, before anything reads the books, and kept open for the run.

#include <optional>
#include <string>

inline constexpr const char* kBooksJournal = "TALLIVEX.JNL";

// Opens the journal and completes in the files every operation it holds
// (the library's SCDJOPEN). Empty when the books are ready; otherwise the
// message for the user, naming the journal or the file that could not be
// brought up to date, or why the journal could not be opened (another copy
// holds it, the folder is read-only). The books are then left as they are.
std::string OpenBooksJournal();

// A journal the start refused as damaged (a disk fault): what is left of
// it. The records before the damage can still be carried out; those after
// it cannot be trusted.
struct JournalDamage {
  long trusted = 0;  // operations before the damage
  long later = 0;    // operations after it
  long long at = 0;  // the byte where the damage begins
};
// The damage of the books' journal; nothing when it is sound or missing.
std::optional<JournalDamage> BooksJournalDamage();
// The question at the start when the journal is damaged: the refusal, and
// whether to check (and repair) the books first.
std::string DamagedJournalQuestion(const std::string& refusal);
// Is the books' journal open for the run (the books brought up to date)?
bool BooksJournalOpen();

// Sets a damaged journal aside (its copy must be kept first): carries out
// the operations before the damage, empties the journal and keeps it open
// for the run. The number carried out, or nothing when the library failed
// (the message for the user in *failure; the journal is then left as it is).
std::optional<long> SalvageBooksJournal(std::string* failure);
