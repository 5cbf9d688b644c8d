#include "platform/softc/dbf_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/softc/byte_order.h"
#include "platform/softc/dates.h"
#include "platform/softc/numeric_field.h"

namespace softc {
namespace {

constexpr unsigned char kVersion = 3;
constexpr unsigned char kHeaderEnd = 0x0D;
constexpr unsigned char kEndOfFile = 0x1A;
constexpr int kMaxFields = 128;

std::string UpperCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool IsValidFieldName(const std::string& name) {
  if (name.empty() || name.size() > 10 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Length and decimals that a field of this type may have.
bool IsValidShape(char type, int length, int decimals) {
  switch (type) {
    case 'C':
      return length >= 1 && length <= 254 && decimals == 0;
    case 'N':
      return length >= 1 && length <= 20 && decimals >= 0 && decimals <= 15 &&
             (decimals == 0 || decimals <= length - 2);
    case 'D':
      return length == 8 && decimals == 0;
    default:
      return false;
  }
}

void PutDateOfChange(unsigned char* p) {
  const platform::CivilDate today = platform::Today();
  p[0] = static_cast<unsigned char>(std::clamp(today.year - 1900, 0, 255));
  p[1] = static_cast<unsigned char>(today.month);
  p[2] = static_cast<unsigned char>(today.day);
}

// Cuts a text to at most `room` bytes without splitting a UTF-8 character.
size_t CutLength(const char* text, size_t length, size_t room) {
  if (length <= room) return length;
  size_t cut = room;
  for (int back = 0; back < 3 && cut > 0; ++back) {
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) break;
    --cut;
  }
  if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) cut = room;  // not UTF-8
  return cut;
}

}  // namespace

int16_t CreateTable(const char* path, int fieldCount, const SCDDFIELD* fields) {
  if (path == nullptr || fields == nullptr || fieldCount < 1 || fieldCount > kMaxFields) {
    return SC_BADDATA;
  }
  std::vector<FieldDescriptor> descriptors;
  int recordLength = 1;
  for (int i = 0; i < fieldCount; ++i) {
    const SCDDFIELD& f = fields[i];
    const char* end = static_cast<const char*>(std::memchr(f.name, '\0', sizeof f.name));
    if (end == nullptr) return SC_BADFLDNAME;
    FieldDescriptor field{UpperCase(std::string(f.name, end)), 0, f.length, f.decimals,
                          recordLength};
    if (!IsValidFieldName(field.name)) return SC_BADFLDNAME;
    for (const FieldDescriptor& other : descriptors) {
      if (other.name == field.name) return SC_BADFLDNAME;
    }
    field.type = static_cast<char>(std::toupper(f.type & 0xFF));
    if (field.type == 'D') field.length = 8;
    if (field.type == 'C' || field.type == 'D') field.decimals = 0;
    if (!IsValidShape(field.type, field.length, field.decimals)) return SC_BADDATA;
    recordLength += field.length;
    descriptors.push_back(field);
  }

  const size_t headerLength = 32 * descriptors.size() + 33;
  std::vector<unsigned char> bytes(headerLength + 1, 0);
  bytes[0] = kVersion;
  PutDateOfChange(&bytes[1]);
  PutU32(&bytes[4], 0);
  PutU16(&bytes[8], static_cast<uint32_t>(headerLength));
  PutU16(&bytes[10], static_cast<uint32_t>(recordLength));
  for (size_t i = 0; i < descriptors.size(); ++i) {
    unsigned char* d = &bytes[32 + 32 * i];
    std::memcpy(d, descriptors[i].name.data(), descriptors[i].name.size());
    d[11] = static_cast<unsigned char>(descriptors[i].type);
    d[16] = static_cast<unsigned char>(descriptors[i].length);
    d[17] = static_cast<unsigned char>(descriptors[i].decimals);
  }
  bytes[headerLength - 1] = kHeaderEnd;
  bytes[headerLength] = kEndOfFile;

  LockedFile file;
  if (!file.CreateNew(path)) return RefusedOpen(file.failure());
  // A file that could not be written whole (a full disk) is removed again:
  // an empty or cut file would block the name and open as nothing.
  if (!file.WriteAt(0, bytes.data(), bytes.size())) {
    file.Discard();
    return SC_WRITEFAIL;
  }
  // Written, flushed, and its folder entry durable, or not made at all.
  if (!file.Close() || !SyncParentFolder(path)) {
    RemoveFile(path);
    return SC_WRITEFAIL;
  }
  return SC_SUCCESS;
}

int16_t DbfTable::Open(const char* path, bool inspect) {
  blocks_.Clear();
  if (path == nullptr) return SC_BADOPEN;
  if (!file_.OpenExisting(path)) return RefusedOpen(file_.failure());
  auto fail = [this] {
    file_.Close();
    return SC_BADFILE;
  };
  const int64_t size = file_.Size();
  unsigned char head[32];
  if (size < 32 || !file_.ReadAt(0, head, sizeof head) || head[0] != kVersion) return fail();
  recordCount_ = GetU32(&head[4]);
  headerLength_ = GetU16(&head[8]);
  recordLength_ = GetU16(&head[10]);
  if (headerLength_ < 65 || headerLength_ > static_cast<uint64_t>(size)) return fail();

  std::vector<unsigned char> bytes(headerLength_);
  if (!file_.ReadAt(0, bytes.data(), bytes.size())) return fail();
  fields_.clear();
  uint32_t pos = 32;
  int offset = 1;
  while (pos < headerLength_ && bytes[pos] != kHeaderEnd) {
    if (pos + 32 > headerLength_ || fields_.size() == kMaxFields) return fail();
    const unsigned char* d = &bytes[pos];
    const char* name = reinterpret_cast<const char*>(d);
    FieldDescriptor field{UpperCase(std::string(name, strnlen(name, 11))),
                          static_cast<char>(std::toupper(d[11])), d[16], d[17], offset};
    // A name fills at most ten of its eleven bytes: the last is its end.
    if (field.name.empty() || field.name.size() > 10 ||
        !IsValidShape(field.type, field.length, field.decimals))
      return fail();
    offset += field.length;
    fields_.push_back(field);
    pos += 32;
  }
  if (pos >= headerLength_ || fields_.empty() || static_cast<uint32_t>(offset) != recordLength_) {
    return fail();
  }
  // The count must be the number of whole records in the file. Fewer
  // records than counted cannot be read; more, and the next append would
  // overwrite a record that another tool wrote and forgot to count. The
  // end-of-file byte, or a torn tail shorter than a record, is no record.
  const uint64_t wholeRecords = (static_cast<uint64_t>(size) - headerLength_) / recordLength_;
  headerCount_ = recordCount_;
  inspecting_ = inspect;
  if (wholeRecords != recordCount_) {
    if (!inspect || wholeRecords > INT32_MAX) return fail();
    recordCount_ = static_cast<uint32_t>(wholeRecords);
  }

  buffer_.assign(recordLength_, ' ');
  // Room for the end-of-file byte too, in both, as they swap.
  buffer_.reserve(recordLength_ + 1);
  scratch_.reserve(recordLength_ + 1);
  bufferRefused_ = false;
  changed_ = false;
  std::memcpy(storedDate_, &head[1], sizeof storedDate_);
  return SC_SUCCESS;
}

bool DbfTable::WriteAt(uint64_t offset, const void* data, size_t n) {
  if (!file_.WriteAt(offset, data, n)) {
    blocks_.Forget(offset, n);
    return false;
  }
  blocks_.Wrote(offset, data, n);
  return true;
}

int16_t DbfTable::Reload() {
  blocks_.Clear();
  unsigned char head[32];
  if (!file_.ReadAt(0, head, sizeof head)) return SC_BADFILE;
  recordCount_ = GetU32(&head[4]);
  std::memcpy(storedDate_, &head[1], sizeof storedDate_);
  return SC_SUCCESS;
}

bool DbfTable::WriteHeaderCountAndDate(bool withDate) {
  unsigned char bytes[7];
  PutU32(&bytes[3], recordCount_);
  if (!withDate) return WriteAt(4, &bytes[3], 4);
  PutDateOfChange(bytes);
  if (!WriteAt(1, bytes, 7)) return false;
  std::memcpy(storedDate_, bytes, sizeof storedDate_);
  return true;
}

// Outside an operation the date of change waits for the close. Inside one
// it goes with the change, so that the operation holds it and the close
// after the operation has nothing to write.
bool DbfTable::WriteHeaderAfterChange(bool countChanged) {
  bool withDate = false;
  if (InOperation()) {  // today's date is asked for only then
    unsigned char today[3];
    PutDateOfChange(today);
    withDate = std::memcmp(today, storedDate_, sizeof storedDate_) != 0;
  }
  if (!withDate && !countChanged) return true;
  return WriteHeaderCountAndDate(withDate);
}

int16_t DbfTable::Close() {
  bool ok = true;
  if (changed_) ok = WriteHeaderCountAndDate(true);
  blocks_.Clear();
  ok = file_.Close() && ok;
  return ok ? SC_SUCCESS : SC_WRITEFAIL;
}

int16_t DbfTable::ReadRecord(int32_t number) {
  if (number < 1 || static_cast<uint32_t>(number) > recordCount_) return SC_BADSEEK;
  // Read beside the buffer, which keeps its contents when the read fails.
  scratch_.resize(recordLength_);
  const uint64_t end = RecordOffset(recordCount_ + 1);
  if (!blocks_.Read(file_, RecordOffset(static_cast<uint32_t>(number)), scratch_.data(),
                    scratch_.size(), end)) {
    return SC_BADSEEK;
  }
  buffer_.swap(scratch_);
  bufferRefused_ = false;
  return buffer_[0] == '*' ? SC_DELETED : SC_SUCCESS;
}

int16_t DbfTable::WriteRecord(int32_t* number, int16_t mode) {
  if (number == nullptr || (mode != SC_ADD && mode != SC_UPDATE) || inspecting_) return SC_BADDATA;
  if (bufferRefused_) {
    bufferRefused_ = false;
    return SC_BADREC;
  }
  if (mode == SC_UPDATE) {
    if (*number < 1 || static_cast<uint32_t>(*number) > recordCount_) return SC_BADSEEK;
    if (!InOperation()) changed_ = true;
    return WriteAt(RecordOffset(static_cast<uint32_t>(*number)), buffer_.data(), buffer_.size()) &&
                   WriteHeaderAfterChange(false)
               ? SC_SUCCESS
               : SC_WRITEFAIL;
  }
  if (recordCount_ >= static_cast<uint32_t>(INT32_MAX)) return SC_BADDATA;
  // The record and the end-of-file byte first, then the count that takes
  // them in: a crash in between leaves the table as it was.
  buffer_[0] = ' ';
  scratch_.assign(buffer_.begin(), buffer_.end());
  scratch_.push_back(static_cast<char>(kEndOfFile));
  if (!InOperation()) changed_ = true;
  if (!WriteAt(RecordOffset(recordCount_ + 1), scratch_.data(), scratch_.size())) {
    return SC_WRITEFAIL;
  }
  ++recordCount_;
  if (!WriteHeaderAfterChange(true)) {
    --recordCount_;
    return SC_WRITEFAIL;
  }
  *number = static_cast<int32_t>(recordCount_);
  return SC_SUCCESS;
}

int16_t DbfTable::DeleteRecord(int32_t number) {
  if (inspecting_) return SC_BADDATA;
  const int16_t read = ReadRecord(number);
  if (read < 0) return read;
  buffer_[0] = '*';
  if (!InOperation()) changed_ = true;
  return WriteAt(RecordOffset(static_cast<uint32_t>(number)), buffer_.data(), 1) &&
                 WriteHeaderAfterChange(false)
             ? SC_SUCCESS
             : SC_WRITEFAIL;
}

int16_t DbfTable::GetField(int field, void* dest) const {
  if (field < 0 || field >= static_cast<int>(fields_.size())) return SC_BADFLDNAME;
  if (dest == nullptr) return SC_BADDATA;
  const FieldDescriptor& f = fields_[static_cast<size_t>(field)];
  const char* chars = &buffer_[static_cast<size_t>(f.offset)];
  if (f.type == 'N') {
    double value = 0.0;
    const bool ok = ParseNumericField(chars, f.length, &value);
    *static_cast<double*>(dest) = ok ? value : 0.0;
    return ok ? SC_SUCCESS : SC_BADDATA;
  }
  if (f.type == 'D') {
    std::optional<std::string> shown = DisplayDateFromStored(chars);
    if (!shown) return SC_BADDATE;
    std::memcpy(dest, shown->c_str(), shown->size() + 1);
    return SC_SUCCESS;
  }
  std::memcpy(dest, chars, static_cast<size_t>(f.length));
  static_cast<char*>(dest)[f.length] = '\0';
  return SC_SUCCESS;
}

int16_t DbfTable::GetFieldText(int field, char* dest) const {
  if (field < 0 || field >= static_cast<int>(fields_.size())) return SC_BADFLDNAME;
  if (dest == nullptr) return SC_BADDATA;
  const FieldDescriptor& f = fields_[static_cast<size_t>(field)];
  std::memcpy(dest, &buffer_[static_cast<size_t>(f.offset)], static_cast<size_t>(f.length));
  dest[f.length] = '\0';
  return SC_SUCCESS;
}

int16_t DbfTable::GetFieldTextByName(const char* name, char* dest) const {
  if (name == nullptr) return SC_BADFLDNAME;
  const std::string wanted = UpperCase(name);
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == wanted) return GetFieldText(static_cast<int>(i), dest);
  }
  return SC_BADFLDNAME;
}

int16_t DbfTable::PutField(int field, const void* source) {
  // Any refused put keeps the whole buffer from being written.
  auto refuse = [this](int16_t result) {
    bufferRefused_ = true;
    return result;
  };
  if (field < 0 || field >= static_cast<int>(fields_.size())) return refuse(SC_BADFLDNAME);
  if (source == nullptr) return refuse(SC_BADDATA);
  const FieldDescriptor& f = fields_[static_cast<size_t>(field)];
  char* chars = &buffer_[static_cast<size_t>(f.offset)];
  const size_t width = static_cast<size_t>(f.length);

  if (f.type == 'N') {
    NumericText text =
        FormatNumericField(*static_cast<const double*>(source), f.length, f.decimals);
    if (text.fit == NumericFit::kTooWide) return refuse(SC_BADDATA);
    std::memcpy(chars, text.text.data(), width);
    return text.fit == NumericFit::kRounded ? SC_RNDOFF : SC_SUCCESS;
  }
  if (f.type == 'D') {
    std::optional<std::string> stored = StoredDateFromText(static_cast<const char*>(source));
    if (!stored) return refuse(SC_BADDATE);
    std::memcpy(chars, stored->data(), width);
    return SC_SUCCESS;
  }
  const char* text = static_cast<const char*>(source);
  const size_t length = std::strlen(text);
  const size_t kept = CutLength(text, length, width);
  std::memset(chars, ' ', width);
  std::memcpy(chars, text, kept);
  return kept < length ? SC_TRUNC : SC_SUCCESS;
}

int16_t DbfTable::FieldInfo(int field, SCDDFIELD* info) const {
  if (field < 0 || field >= static_cast<int>(fields_.size())) return SC_BADFLDNAME;
  if (info == nullptr) return SC_BADDATA;
  const FieldDescriptor& f = fields_[static_cast<size_t>(field)];
  *info = SCDDFIELD{};
  f.name.copy(info->name, sizeof info->name - 1);
  info->type = static_cast<int16_t>(f.type);
  info->length = static_cast<int16_t>(f.length);
  info->decimals = static_cast<int16_t>(f.decimals);
  return SC_SUCCESS;
}

}  // namespace softc
