#include "history/operation_record.h"

#include <cstdio>

#include "history/history_log.h"
#include "history/history_trim.h"
#include "platform/clock/clock.h"
#include "platform/softc/softc.h"

namespace history {

std::string HistoryDate() {
  const platform::CivilDate today = platform::Today();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year % 10000, today.month, today.day);
  return text;
}

bool RecordOperation(const std::string& what, const std::string& file, const KeepRule& rule) {
  HistoryEntry entry;
  if (!softc::OperationChanges(kHistoryLog, &entry.changes)) return false;
  if (entry.changes.empty()) return true;
  HistoryEnd end;
  if (!ReadHistoryEnd(&end)) return false;
  // A new file, or one whose header is damaged, starts again.
  const std::string header = end.exists ? std::string() : EncodeHistoryHeader(end.header);
  const uint64_t at = end.exists ? end.end : 0;
  entry.kind = HistoryKind::kOperation;
  entry.number = end.tip.lastNumber + 1;
  entry.date = HistoryDate();
  entry.what = what;
  entry.file = file;
  entry.below = end.tip.doneTop;
  entry.place = PlaceOf(end.header, at + header.size());
  entry.after = {entry.number, entry.place, kNoPlace};  // nothing left to redo
  const std::string encoded = EncodeHistoryEntry(entry, header);
  // The changes are in the encoded entry now: an import's go before the
  // entry is written beside them.
  std::vector<softc::FileChange>().swap(entry.changes);
  uint64_t size = 0;
  // Bytes after the last whole entry (a damaged end) are cut off.
  if (softc::WriteFileRange(kHistoryLog, at, encoded) != SC_SUCCESS ||
      softc::FileSizeOf(kHistoryLog, &size) != SC_SUCCESS ||
      (size > at + encoded.size() &&
       softc::SetFileSize(kHistoryLog, at + encoded.size()) != SC_SUCCESS))
    return false;
  return TrimHistory(end.header, entry.number, rule, entry.date);
}

}  // namespace history
