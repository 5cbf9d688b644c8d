#pragma once
// One open dBASE III table: its header, field descriptors and record buffer.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/softc/file_io.h"
#include "platform/softc/softc.h"
#include "platform/softc/table_read_cache.h"

namespace softc {

struct FieldDescriptor {
  std::string name;  // upper case
  char type;         // 'C', 'N' or 'D'
  int length;
  int decimals;
  int offset;  // in the record, after the deletion flag
};

// Makes a new empty table file. SC_BADOPEN when a file or link of that name
// is there (nothing is replaced, no link followed) or the file cannot be
// made; SC_WRITEFAIL, with the file removed again, when it cannot be written.
int16_t CreateTable(const char* path, int fieldCount, const SCDDFIELD* fields);

class DbfTable {
 public:
  DbfTable() = default;
  ~DbfTable() {
    if (file_.is_open()) Close();
  }
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // SC_SUCCESS, SC_BADOPEN or SC_BADFILE. With `inspect`, a record count
  // that disagrees with the file is taken as the whole records present,
  // and the table takes no change.
  int16_t Open(const char* path, bool inspect = false);
  // Records the count and the date of the change when the table changed,
  // then flushes and closes.
  int16_t Close();
  // Reads the record count and the date of change from the file again, and
  // forgets the blocks read, after an operation was rolled back or the
  // journal's recovery changed the file.
  int16_t Reload();

  int16_t ReadRecord(int32_t number);
  int16_t WriteRecord(int32_t* number, int16_t mode);
  int16_t DeleteRecord(int32_t number);

  int16_t GetField(int field, void* dest) const;
  int16_t GetFieldText(int field, char* dest) const;
  int16_t GetFieldTextByName(const char* name, char* dest) const;
  int16_t PutField(int field, const void* source);
  int16_t FieldInfo(int field, SCDDFIELD* info) const;

  // Of a table opened to inspect (dbf_check.cpp).
  void Inspect(SCDDINSPECTION* inspection) const;
  // The count made the whole records present, the end byte after them.
  int16_t Recount();

 private:
  uint64_t RecordOffset(uint32_t number) const {
    return headerLength_ + static_cast<uint64_t>(number - 1) * recordLength_;
  }
  // Every write of the file goes through here, so that the blocks read stay
  // what the file holds.
  bool WriteAt(uint64_t offset, const void* data, size_t n);
  bool WriteHeaderCountAndDate(bool withDate);
  bool WriteHeaderAfterChange(bool countChanged);

  LockedFile file_;
  TableReadCache blocks_;
  std::vector<FieldDescriptor> fields_;
  uint32_t headerLength_ = 0;
  uint32_t recordLength_ = 0;
  uint32_t recordCount_ = 0;
  uint32_t headerCount_ = 0;  // as the header says
  bool inspecting_ = false;
  std::vector<char> buffer_;
  std::vector<char> scratch_;         // a record being read or appended, beside the buffer
  bool bufferRefused_ = false;        // a put into the buffer was refused
  bool changed_ = false;              // changed outside an operation: the close dates it
  unsigned char storedDate_[3] = {};  // the date of change in the header
};

}  // namespace softc
