// Fuzzes the table reader: the input bytes are a table file. It is opened,
// every record and field is read, record 1 is changed and rewritten, one
// record is appended, and the table is closed. A file the library opened and
// changed must open again afterwards, and no file may stay open. Then it is
// read as the program reads its three kinds of table: when the program's
// layout check takes it as one of them, every field goes into a buffer of
// exactly the width that layout gives it, so that a field wider than its
// layout shows as an overflow under AddressSanitizer.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/record_layouts.h"
#include "data/table_layout.h"
#include "fuzz_files.h"
#include "platform/softc/softc.h"

namespace {

constexpr int kMostFields = 256;

// The value buffer of a get: big enough for any field, aligned for a double.
union FieldValue {
  double number;
  char text[512];
};

struct Field {
  char type = 'C';
  std::string name;
};

// The fields as the header lists them; the open accepted them, so the
// descriptors are whole and end before the header does.
std::vector<Field> FieldsOf(const uint8_t* data, size_t size, int count) {
  std::vector<Field> fields;
  for (int i = 0; i < count; ++i) {
    const size_t at = 32 + 32 * static_cast<size_t>(i);
    fuzz::Require(at + 32 <= size, "an open table lists fields past the end of the file");
    Field f;
    f.type = static_cast<char>(std::toupper(data[at + 11]));
    const char* name = reinterpret_cast<const char*>(data + at);
    f.name.assign(name, strnlen(name, 11));
    fields.push_back(f);
  }
  return fields;
}

// Values to store: some taken from the input, some plain.
void PutValues(int16_t table, const std::vector<Field>& fields, const uint8_t* data, size_t size,
               size_t variant) {
  double from_input = 0.0;
  if (size >= sizeof from_input) std::memcpy(&from_input, data + size - 8, sizeof from_input);
  std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 40));
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  const double numbers[] = {from_input, 12.345, -0.005, 1e300};
  const char* dates[] = {"02/29/96", "1/2/9", text.c_str(), "", "13/01/99"};
  for (size_t i = 0; i < fields.size(); ++i) {
    const int16_t f = static_cast<int16_t>(i);
    const size_t pick = (i + size + variant) % 4;
    if (fields[i].type == 'N') {
      SCDDFPUT(table, f, &numbers[pick]);
    } else if (fields[i].type == 'D') {
      SCDDFPUT(table, f, dates[pick]);
    } else {
      SCDDFPUT(table, f, pick == 0 ? text.c_str() : "X");
    }
  }
}

void ReadAll(int16_t table, const std::vector<Field>& fields, size_t size) {
  FieldValue value;
  for (int32_t record = 1;; ++record) {
    const int16_t got = SCDDRGET(table, record);
    if (got < 0) {
      fuzz::Require(got == SC_BADSEEK, "a failed record read gives -4");
      break;
    }
    fuzz::Require(static_cast<size_t>(record) <= size, "more records than bytes");
    for (size_t i = 0; i < fields.size(); ++i) {
      const int16_t f = static_cast<int16_t>(i);
      SCDDFGET(table, f, &value);
      fuzz::Require(SCDDFGETS(table, f, value.text) == SC_SUCCESS, "a field text read fails");
      fuzz::Require(SCDDFNGETS(table, fields[i].name.c_str(), value.text) == SC_SUCCESS,
                    "a field is not found by its own name");
    }
  }
}

// Every record of the table read field by field into heap buffers of the
// layout's widths, when the program's check accepts the table as laid out so.
template <std::size_t N>
void ReadAsTheProgramDoes(const std::string& path, const std::array<SCDDFIELD, N>& layout) {
  int16_t table = -1;
  if (SCDDOPENX(&table, path.c_str(), 0) < 0) return;
  if (LayoutDifference(table, layout).empty()) {
    for (int32_t record = 1; SCDDRGET(table, record) >= 0; ++record) {
      for (std::size_t i = 0; i < N; ++i) {
        const int16_t f = static_cast<int16_t>(i);
        const int type = layout[i].type | 0x20;
        if (type == 'n') {
          auto number = std::make_unique<double>();
          SCDDFGET(table, f, number.get());
        } else {
          const std::size_t room = type == 'd' ? 9 : static_cast<std::size_t>(layout[i].length) + 1;
          auto text = std::make_unique<char[]>(room);
          SCDDFGET(table, f, text.get());
          if (type == 'c') SCDDFGETS(table, f, text.get());
        }
      }
    }
  }
  fuzz::Require(SCDDCLOSE(table) == SC_SUCCESS, "the close of a table read as the program's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int free_before = fuzz::LowestFreeDescriptor();
  const std::string path = fuzz::ScratchPath("input.dbf");
  fuzz::WriteWholeFile(path, data, size);
  fuzz::Require(SCDINIT(20, 0) == SC_SUCCESS, "SCDINIT");

  int16_t table = 7;
  const int16_t opened = SCDDOPENX(&table, path.c_str(), 0);
  if (opened < 0) {
    fuzz::Require(table == -1, "a failed open leaves -1 in the handle");
    fuzz::Require(opened == SC_BADFILE || opened == SC_BADOPEN, "a failed open gives -41 or -46");
  } else {
    FieldValue value;
    int count = 0;
    while (count < kMostFields && SCDDFGETS(table, static_cast<int16_t>(count), value.text) >= 0) {
      ++count;
    }
    fuzz::Require(count > 0 && count < kMostFields, "an open table has a sane field count");
    const std::vector<Field> fields = FieldsOf(data, size, count);
    ReadAll(table, fields, size);

    int32_t record = 1;
    if (SCDDRGET(table, 1) >= 0) {
      PutValues(table, fields, data, size, 0);
      SCDDRPUT(table, &record, SC_UPDATE);
    }
    PutValues(table, fields, data, size, 1);
    SCDDRPUT(table, &record, SC_ADD);
    SCDDRDEL(table, 1);
    fuzz::Require(SCDDCLOSE(table) == SC_SUCCESS, "the close of a changed table");

    // What the library wrote it must read again.
    fuzz::Require(SCDDOPENX(&table, path.c_str(), 0) == SC_SUCCESS, "a changed table reopens");
    ReadAll(table, fields, size + 4096);
    fuzz::Require(SCDDCLOSE(table) == SC_SUCCESS, "the second close");
  }
  if (opened >= 0) {
    ReadAsTheProgramDoes(path, record_layouts::kMaster);
    ReadAsTheProgramDoes(path, record_layouts::kTransaction);
    ReadAsTheProgramDoes(path, record_layouts::kNavHistory);
  }
  fuzz::Require(SCDTERM() == SC_SUCCESS, "SCDTERM");
  fuzz::Require(fuzz::LowestFreeDescriptor() == free_before, "a file stayed open");
  return 0;
}
