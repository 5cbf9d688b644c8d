#include "history/history_trim.h"

#include <cstdio>

#include "platform/clock/calendar.h"
#include "platform/softc/softc.h"

namespace history {

namespace {

// The first day kept: `days` days before today, as YYYY-MM-DD; empty when
// today cannot be read (then dates keep nothing from being cut... nor cut).
std::string FirstDayKept(const std::string& today, int days) {
  platform::CivilDate date{};
  if (std::sscanf(today.c_str(), "%4d-%2d-%2d", &date.year, &date.month, &date.day) != 3) return {};
  const std::optional<int> day = platform::DayNumberOf(date);
  if (!day) return {};
  const platform::CivilDate first = platform::CivilDateOfDayNumber(*day - days);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", first.year % 10000, first.month, first.day);
  return text;
}

}  // namespace

size_t FirstKept(const HistoryContents& contents, const KeepRule& rule, const std::string& today) {
  const std::vector<HistoryEntry>& entries = contents.entries;
  if (entries.size() < 2) return 0;
  const std::string firstDay = FirstDayKept(today, rule.days);
  if (firstDay.empty()) return 0;
  const uint32_t lastNumber = entries.back().after.lastNumber;
  const uint32_t oldestKept = lastNumber > rule.operations ? lastNumber - rule.operations + 1 : 1;
  // The last entry always stays: its tail is where the books stand.
  size_t cut = 0;
  while (cut + 1 < entries.size()) {
    const HistoryEntry& entry = entries[cut];
    if (entry.date >= firstDay) break;
    if (entry.kind == HistoryKind::kOperation && entry.number >= oldestKept) break;
    ++cut;
  }
  return cut;
}

bool TrimHistory(const HistoryHeader& header, uint32_t lastNumber, const KeepRule& rule,
                 const std::string& today) {
  if (lastNumber < header.checked || lastNumber - header.checked < rule.checkEvery) return true;
  std::string bytes;
  if (softc::ReadWholeFile(kHistoryLog, &bytes) != SC_SUCCESS) return false;
  const HistoryContents contents = DecodeHistory(bytes);
  if (!contents.hasHeader) return false;
  const size_t cut = FirstKept(contents, rule, today);
  HistoryHeader kept = contents.header;
  kept.checked = lastNumber;
  uint64_t from = contents.end;
  if (cut > 0) {
    kept.base = contents.entries[cut].place;
    if (!OffsetOf(contents.header, kept.base, &from)) return false;
  }
  if (cut == 0) {
    return softc::WriteFileRange(kHistoryLog, 0, EncodeHistoryHeader(kept)) == SC_SUCCESS;
  }
  const std::string trimmed = EncodeHistoryHeader(kept) + bytes.substr(from, contents.end - from);
  return softc::WriteFileRange(kHistoryLog, 0, trimmed) == SC_SUCCESS &&
         softc::SetFileSize(kHistoryLog, trimmed.size()) == SC_SUCCESS;
}

}  // namespace history
