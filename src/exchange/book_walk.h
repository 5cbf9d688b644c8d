#pragma once
// Reading a fund's tables for an import or an export: the active records in
// the order of their index, and the stored texts of their fields.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Every active record of the table in index order, made current in turn. A
// record flagged deleted is passed over even when the index holds a key
// for it (another tool's reindex keys every record).
void WalkActiveRecords(int16_t table, int16_t index, const std::function<void()>& visit);

// The stored text of a field of the current record, without the blanks
// around it ("12.34" for "  12.34", "20240102" for a date).
std::string StoredText(int16_t table, int16_t field);

// Room for the stored text of any field of the program's layouts.
inline constexpr std::size_t kStoredTextRoom = 256;

// The same, read into the caller's room and seen there (valid until the
// room is read into again): a pass over every record of a book makes no
// string a field.
std::string_view StoredTextIn(int16_t table, int16_t field, char (&room)[kStoredTextRoom]);
