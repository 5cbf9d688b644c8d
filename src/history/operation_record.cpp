#include "history/operation_record.h"

#include <cstdio>

#include "history/history_log.h"
#include "history/history_state.h"
#include "platform/clock/clock.h"
#include "platform/softc/softc.h"

namespace history {

std::string HistoryDate() {
  const platform::CivilDate today = platform::Today();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year % 10000, today.month, today.day);
  return text;
}

bool RecordOperation(const std::string& what, const std::string& file) {
  HistoryEntry entry;
  if (!softc::OperationChanges(kHistoryLog, &entry.changes)) return false;
  if (entry.changes.empty()) return true;
  std::string bytes;
  const int16_t read = softc::ReadWholeFile(kHistoryLog, &bytes);
  if (read != SC_SUCCESS && read != SC_NOFILE) return false;
  const HistoryContents contents = DecodeHistory(bytes);
  // A damaged end is left where it is: the new entry follows the whole ones.
  const uint64_t end = contents.end;
  entry.kind = HistoryKind::kOperation;
  entry.number = StateOf(contents.entries).lastNumber + 1;
  entry.date = HistoryDate();
  entry.what = what;
  entry.file = file;
  const std::string encoded = EncodeHistoryEntry(entry);
  if (softc::WriteFileRange(kHistoryLog, end, encoded) != SC_SUCCESS) return false;
  return bytes.size() <= end + encoded.size() ||
         softc::SetFileSize(kHistoryLog, end + encoded.size()) == SC_SUCCESS;
}

}  // namespace history
