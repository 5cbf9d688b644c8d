#pragma once
// Books whose journal a disk fault damaged: one committed operation that
// was not carried out into the books yet (the first fund's NAV 12.50 and a
// share balance of 123, which disagrees with its rows), garbage, and a
// later operation after it (a NAV of 99.99) that cannot be trusted.

#include <filesystem>
#include <string>

#include "book_fixture.h"
#include "books/books_journal.h"
#include "platform/softc/journal_format.h"

namespace books_test {

inline std::string MasterFieldRecord(uint32_t sequence, const fs::path& dir, uint64_t offset,
                                     const std::string& text) {
  softc::JournalEntry entry;
  entry.path = "ACCOUNTS.DBF";
  entry.size = fs::file_size(dir / "ACCOUNTS.DBF");
  entry.ranges.push_back({offset, text});
  return softc::EncodeJournalRecord(sequence, {entry});
}

// The first master record's NAV and shares fields.
inline constexpr uint64_t kFirstNav = 161 + 1 + 12;
inline constexpr uint64_t kFirstShares = kFirstNav + 7;

// MakeBooks(dir, 2) with the damaged journal; its bytes.
inline std::string MakeBooksWithADamagedJournal(const fs::path& dir) {
  MakeBooks(dir, 2);
  softc::JournalEntry both;
  both.path = "ACCOUNTS.DBF";
  both.size = fs::file_size(dir / "ACCOUNTS.DBF");
  both.ranges.push_back({kFirstNav, "  12.50      123.000"});
  const std::string journal = softc::EncodeJournalRecord(1, {both}) + "a disk fault" +
                              MasterFieldRecord(2, dir, kFirstNav, "  99.99");
  SetBytes(dir / kBooksJournal, journal);
  return journal;
}

inline std::string DamagedJournalQuestion() {
  return "The books cannot be brought up to date: the TALLIVEX journal TALLIVEX.JNL is "
         "damaged.\nTALLIVEX does not run over books in an unknown state; the journal and the "
         "books were left as they are.\nCheck the books now? Repair keeps a copy of the journal, "
         "carries out the operations it can still trust and sets it aside.";
}

// The start's question answered Yes, the Check Books dialog's Repair, and
// the main window's list of all funds: the first fund with the NAV the
// journal's first operation gave it.
inline std::string RepairAtTheStart() {
  return ExpectMessage(DamagedJournalQuestion(), "System Error") +
         "answer yes\nexpect dialog CHECKBOOKS\nclick 953\nanswer yes\n"
         "expect text 951 \"The books are sound (10 records checked).\"\ndump\nclick 2\n"
         "menu 103\nexpect row 201 0 \"!abc.dbf          $12.50 +            20.100            "
         "  $251.25\"\nclick 2\n";
}

}  // namespace books_test
