// SCDJINSPECT: what a journal file holds, read without opening it for use,
// so that Check Books can tell a damaged journal and what is left of it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/softc/file_store.h"
#include "platform/softc/journal_format.h"
#include "platform/softc/softc.h"
#include "platform/softc/system_calls.h"

int16_t SCDJINSPECT(const char* journalFile, SCDJINSPECTION* inspection) {
  if (journalFile == nullptr || *journalFile == '\0' || inspection == nullptr) return SC_BADDATA;
  const int fd = ::open(journalFile, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return SC_BADOPEN;
  struct stat status {};
  std::string bytes;
  bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (read) {
    bytes.assign(static_cast<size_t>(status.st_size), '\0');
    read = bytes.empty() || softc::sys::ReadAt(fd, 0, bytes.data(), bytes.size());
  }
  ::close(fd);
  if (!read) return SC_BADOPEN;

  const softc::JournalContents contents = softc::DecodeJournal(bytes);
  const size_t trusted = softc::TrustedRecords(contents.records);
  const bool damaged = contents.damaged || trusted < contents.records.size();
  *inspection = SCDJINSPECTION{};
  inspection->records = static_cast<int32_t>(trusted);
  inspection->later =
      static_cast<int32_t>(contents.later_records + (contents.records.size() - trusted));
  inspection->size = static_cast<int64_t>(bytes.size());
  inspection->damageAt =
      !damaged ? -1 : static_cast<int64_t>(trusted == 0 ? 0 : contents.ends[trusted - 1]);
  inspection->damaged = damaged ? 1 : 0;
  inspection->open = softc::FileStore::Get().HoldsJournal(journalFile) ? 1 : 0;
  return SC_SUCCESS;
}
