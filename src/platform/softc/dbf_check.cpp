// Inspection and repair of a table's count (Check Books): what the header
// says against what the file holds, and the count made right.

#include "platform/softc/byte_order.h"
#include "platform/softc/dbf_table.h"

namespace softc {
namespace {

constexpr unsigned char kEndOfFile = 0x1A;

}  // namespace

void DbfTable::Inspect(SCDDINSPECTION* inspection) const {
  inspection->counted = static_cast<int32_t>(headerCount_);
  inspection->present = static_cast<int32_t>(recordCount_);
  unsigned char end = 0;
  inspection->endMark = file_.ReadAt(RecordOffset(recordCount_ + 1), &end, 1) && end == kEndOfFile;
}

int16_t DbfTable::Recount() {
  const unsigned char end = kEndOfFile;
  // The end byte first, then the count: the count never takes in more than
  // the file holds.
  if (!WriteAt(RecordOffset(recordCount_ + 1), &end, 1)) return SC_WRITEFAIL;
  headerCount_ = recordCount_;
  if (!WriteHeaderCountAndDate(true)) return SC_WRITEFAIL;
  return SC_SUCCESS;
}

}  // namespace softc

int16_t SCDDINSPECT(const char* fileName, SCDDINSPECTION* inspection) {
  if (inspection == nullptr) return SC_BADDATA;
  softc::DbfTable table;
  const int16_t opened = table.Open(fileName, true);
  if (opened < 0) return opened;
  table.Inspect(inspection);
  return table.Close();
}

int16_t SCDDRECOUNT(const char* fileName) {
  softc::DbfTable table;
  const int16_t opened = table.Open(fileName, true);
  if (opened < 0) return opened;
  const int16_t counted = table.Recount();
  const int16_t closed = table.Close();
  return counted < 0 ? counted : closed;
}
