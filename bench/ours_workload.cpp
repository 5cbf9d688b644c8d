// The workload through our library, the way the program appends, walks,
// finds and deletes transactions.

#include <filesystem>

#include "platform/softc/softc.h"
#include "workload.h"

namespace bench {

PhaseTimes RunOurs(const std::vector<Transaction>& rows, const std::filesystem::path& dir) {
  PhaseTimes times;
  const std::string table = (dir / "!bench.dbf").string();
  const std::string index = (dir / "!bench.ntx").string();
  const SCDDFIELD fields[5] = {{"date", 'd', 8, 0},
                               {"trans", 'n', 10, 2},
                               {"nav", 'n', 7, 2},
                               {"shares", 'n', 13, 3},
                               {"action", 'c', 12, 0}};
  SCDINIT(20, 0);
  SCDDCREATE(table.c_str(), 5, fields, 6);
  SCDCCREATE(index.c_str(), 99, "dtoc(date)", 8, 0);
  std::vector<int32_t> records(rows.size());
  const int64_t heapBefore = HeapInUse();
  int16_t dbf = -1, ntx = -1;
  SCDDOPENX(&dbf, table.c_str(), 0);
  SCDCOPENX(&ntx, index.c_str(), 0);

  double start = Seconds();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Transaction& row = rows[i];
    SCDDFPUT(dbf, 0, row.dateText.c_str());
    SCDDFPUT(dbf, 1, &row.dollars);
    SCDDFPUT(dbf, 2, &row.nav);
    SCDDFPUT(dbf, 3, &row.shares);
    SCDDFPUT(dbf, 4, row.action);
    int32_t record = 0;
    if (SCDDRPUT(dbf, &record, SC_ADD) == SC_SUCCESS) {
      char key[16];
      SCDCKDATE(key, row.dateText.c_str(), 1);
      SCDCKADD(ntx, key, record);
    }
    records[i] = record;
  }
  times.append = Seconds() - start;
  times.heapAfterAppend = HeapInUse() - heapBefore;

  // A full walk from the top, counting the reads it makes. Reopened first,
  // so that it starts from what is on disk.
  SCDCCLOSE(ntx);
  SCDCOPENX(&ntx, index.c_str(), 0);
  times.indexPages = static_cast<int64_t>(std::filesystem::file_size(index) / 1024) - 1;
  char key[16] = {};
  int32_t record = 0;
  const ReadCounters readsBefore = ProcessReads();
  start = Seconds();
  if (SCDCKTOP(ntx, key, &record) == SC_SUCCESS) {
    do {
      ++times.walked;
    } while (SCDCKNEXT(ntx, key, &record) == SC_SUCCESS);
  }
  times.walk = Seconds() - start;
  const ReadCounters readsAfter = ProcessReads();
  times.walkReadCalls = readsAfter.calls - readsBefore.calls;
  times.walkReadBytes = readsAfter.bytes - readsBefore.bytes;
  times.heapAfterWalk = HeapInUse() - heapBefore;

  start = Seconds();
  for (const Transaction& row : rows) {
    char wanted[16];
    row.key.copy(wanted, row.key.size());
    wanted[row.key.size()] = '\0';
    int32_t found = 0;
    if (SCDCKFIND(ntx, wanted, &found, 1) == SC_SUCCESS) ++times.found;
  }
  times.find = Seconds() - start;

  start = Seconds();
  for (size_t i = 0; i < rows.size(); i += 2) {
    SCDCKDEL(ntx, rows[i].key.c_str(), records[i]);
    SCDDRDEL(dbf, records[i]);
  }
  times.remove = Seconds() - start;

  SCDDCLOSE(dbf);
  SCDCCLOSE(ntx);
  SCDTERM();
  return times;
}

}  // namespace bench
