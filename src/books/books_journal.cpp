#include "books/books_journal.h"

#include <cerrno>
#include <string_view>

#include "books/library_fault.h"
#include "data/fund_files.h"
#include "data/startup_refusal.h"
#include "history/backup_restore.h"
#include "platform/softc/softc.h"

// A restore passes over Check Books' copy of the journal by this name.
static_assert(std::string_view(kBooksJournal) == history::kJournalCopy);

std::string OpenBooksJournal() {
  const std::string journal = std::string("the TALLIVEX journal ") + kBooksJournal;
  errno = 0;
  const int16_t opened = SCDJOPEN(kBooksJournal);
  const int systemError = errno;
  switch (opened) {
    case SC_SUCCESS:
      return {};
    case SC_BADOPEN:
      return "Unable to open " + journal + ".\n" + RefusalCause(opened, systemError);
    case SC_BADJOURNAL:
      return "The books cannot be brought up to date: " + journal +
             " is damaged.\nTALLIVEX does not run over books in an unknown state; the "
             "journal and the books were left as they are.";
    default: {
      const std::string file = LibraryFaultFile();
      return "The books cannot be brought up to date: " + journal +
             " could not be carried out in " + (file.empty() ? kBooksJournal : FileNameOf(file)) +
             ".\nThe journal was kept; TALLIVEX completes it at its next start once the "
             "file can be written.";
    }
  }
}

std::optional<JournalDamage> BooksJournalDamage() {
  SCDJINSPECTION inspection{};
  if (SCDJINSPECT(kBooksJournal, &inspection) != SC_SUCCESS || inspection.damaged == 0)
    return std::nullopt;
  return JournalDamage{inspection.records, inspection.later, inspection.damageAt};
}

std::string DamagedJournalQuestion(const std::string& refusal) {
  return refusal +
         "\nCheck the books now? Repair keeps a copy of the journal, carries out the operations "
         "it can still trust and sets it aside.";
}

bool BooksJournalOpen() {
  SCDJINSPECTION inspection{};
  return SCDJINSPECT(kBooksJournal, &inspection) == SC_SUCCESS && inspection.open != 0;
}

std::optional<long> SalvageBooksJournal(std::string* failure) {
  int32_t carried = 0;
  if (const int16_t salvaged = SCDJSALVAGE(kBooksJournal, &carried); salvaged < 0) {
    const std::string file = LibraryFaultFile();
    *failure = std::string("the operations of ") + kBooksJournal +
               " could not be carried out into " +
               (file.empty() ? std::string(kBooksJournal) : FileNameOf(file)) + " (" +
               SCDErrorText(salvaged) + "); the journal was left as it is";
    return std::nullopt;
  }
  return carried;
}
