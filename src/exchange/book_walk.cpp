#include "exchange/book_walk.h"

#include "data/fund_files.h"
#include "exchange/cell_text.h"
#include "platform/softc/softc.h"

namespace {

// Room for any key and any field of the program's layouts.
constexpr std::size_t kRoom = kStoredTextRoom;

}  // namespace

void WalkActiveRecords(int16_t table, int16_t index, const std::function<void()>& visit) {
  int32_t record = 0;
  WalkIndex(table, index, record, [&](int32_t) { visit(); });
}

std::string StoredText(int16_t table, int16_t field) {
  char text[kRoom] = {};
  SCDDFGETS(table, field, text);
  return std::string(TrimmedCell(text));
}

std::string_view StoredTextIn(int16_t table, int16_t field, char (&room)[kStoredTextRoom]) {
  // A field that cannot be read leaves the room as it was: empty.
  room[0] = '\0';
  SCDDFGETS(table, field, room);
  room[kStoredTextRoom - 1] = '\0';
  return TrimmedCell(room);
}
