#include "history/operation_record.h"

#include <cstdio>

#include "history/history_log.h"
#include "history/history_trim.h"
#include "platform/clock/clock.h"
#include "platform/softc/softc.h"

namespace history {
namespace {

// The most of an entry put together at a time.
constexpr size_t kHistoryPiece = 64u << 10;

}  // namespace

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
  const uint32_t number = entry.number;
  const std::string date = entry.date;
  // Written in pieces as it is put together: an import's entry, which
  // holds every page the import wrote, is never whole in memory beside the
  // changes it is made of.
  uint64_t written = 0;
  const uint64_t length =
      WriteHistoryEntry(std::move(entry), header, kHistoryPiece, [&](std::string_view piece) {
        const bool put =
            softc::WriteFileRange(kHistoryLog, at + written, std::string(piece)) == SC_SUCCESS;
        written += piece.size();
        return put;
      });
  uint64_t size = 0;
  // Bytes after the last whole entry (a damaged end) are cut off.
  if (length == 0 || softc::FileSizeOf(kHistoryLog, &size) != SC_SUCCESS ||
      (size > at + length && softc::SetFileSize(kHistoryLog, at + length) != SC_SUCCESS))
    return false;
  return TrimHistory(end.header, number, rule, date);
}

}  // namespace history
