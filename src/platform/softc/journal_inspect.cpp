// SCDJINSPECT: what a journal file holds, read without opening it for use,
// so that Check Books can tell a damaged journal and what is left of it.

#include <fcntl.h>

#include <string>

#include "platform/file_calls/file_calls.h"
#include "platform/softc/file_store.h"
#include "platform/softc/journal_format.h"
#include "platform/softc/softc.h"

int16_t SCDJINSPECT(const char* journalFile, SCDJINSPECTION* inspection) {
  if (journalFile == nullptr || *journalFile == '\0' || inspection == nullptr) return SC_BADDATA;
  const file_calls::Opened opened = file_calls::Open(journalFile, O_RDONLY | O_NOFOLLOW);
  if (!opened.status) return SC_BADOPEN;
  std::string bytes;
  bool read = opened.regular;
  if (read) {
    bytes.assign(static_cast<size_t>(opened.size), '\0');
    read = bytes.empty() ||
           file_calls::ReadAt(opened.fd, journalFile, 0, bytes.data(), bytes.size()).ok();
  }
  file_calls::Close(opened.fd, journalFile);
  if (!read) return SC_BADOPEN;

  const softc::JournalContents contents = softc::DecodeJournal(bytes);
  const size_t trusted = softc::TrustedRecords(contents.records);
  const bool damaged = contents.damaged || trusted < contents.records.size();
  *inspection = SCDJINSPECTION{};
  inspection->records = static_cast<int32_t>(trusted);
  inspection->later =
      static_cast<int32_t>(contents.laterRecords + (contents.records.size() - trusted));
  inspection->size = static_cast<int64_t>(bytes.size());
  inspection->damageAt =
      !damaged ? -1 : static_cast<int64_t>(trusted == 0 ? 0 : contents.ends[trusted - 1]);
  inspection->damaged = damaged ? 1 : 0;
  inspection->open = softc::FileStore::Get().HoldsJournal(journalFile) ? 1 : 0;
  return SC_SUCCESS;
}
