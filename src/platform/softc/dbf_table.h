#pragma once
// One open dBASE III table: its header, field descriptors and record buffer.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/softc/file_io.h"
#include "platform/softc/softc.h"

namespace softc {

struct FieldDescriptor {
  std::string name;  // upper case
  char type;         // 'C', 'N' or 'D'
  int length;
  int decimals;
  int offset;  // in the record, after the deletion flag
};

// Makes an empty table file (replacing any file of that name that no open
// holds). Result of the library.
int16_t CreateTable(const char* path, int fieldCount, const SCDDFIELD* fields);

class DbfTable {
 public:
  DbfTable() = default;
  ~DbfTable() {
    if (file_.is_open()) Close();
  }
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // SC_SUCCESS, SC_BADOPEN or SC_BADFILE.
  int16_t Open(const char* path);
  // Records the count and the date of the change when the table changed,
  // then flushes and closes.
  int16_t Close();

  int16_t ReadRecord(int32_t number);
  int16_t WriteRecord(int32_t* number, int16_t mode);
  int16_t DeleteRecord(int32_t number);

  int16_t GetField(int field, void* dest) const;
  int16_t GetFieldText(int field, char* dest) const;
  int16_t GetFieldTextByName(const char* name, char* dest) const;
  int16_t PutField(int field, const void* source);

 private:
  uint64_t RecordOffset(uint32_t number) const {
    return header_length_ + static_cast<uint64_t>(number - 1) * record_length_;
  }
  bool WriteHeaderCountAndDate(bool with_date);

  LockedFile file_;
  std::vector<FieldDescriptor> fields_;
  uint32_t header_length_ = 0;
  uint32_t record_length_ = 0;
  uint32_t record_count_ = 0;
  std::vector<char> buffer_;
  std::vector<char> scratch_;    // a record being read or appended, beside the buffer
  bool buffer_refused_ = false;  // a put into the buffer was refused
  bool changed_ = false;
};

}  // namespace softc
