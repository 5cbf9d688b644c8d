#include "books/books_journal.h"

#include <cerrno>

#include "books/library_fault.h"
#include "data/fund_files.h"
#include "data/startup_refusal.h"
#include "platform/softc/softc.h"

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
