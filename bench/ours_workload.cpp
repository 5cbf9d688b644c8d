// The workload through our library, the way the program appends, lists,
// finds and deletes transactions.

#include <filesystem>

#include "platform/softc/softc.h"
#include "workload.h"

namespace bench {
namespace {

const SCDDFIELD kFields[5] = {{"date", 'd', 8, 0},
                              {"trans", 'n', 10, 2},
                              {"nav", 'n', 7, 2},
                              {"shares", 'n', 13, 3},
                              {"action", 'c', 12, 0}};

}  // namespace

int64_t WalkReadingFields(int16_t table, int16_t index) {
  int64_t walked = 0;
  char key[16] = {};
  int32_t record = 0;
  if (SCDCKTOP(index, key, &record) != SC_SUCCESS) return 0;
  do {
    SCDDRGET(table, record);
    char date[16], action[16];
    double dollars = 0, nav = 0, shares = 0;
    SCDDFGET(table, 0, date);
    SCDDFGET(table, 1, &dollars);
    SCDDFGET(table, 2, &nav);
    SCDDFGET(table, 3, &shares);
    SCDDFGET(table, 4, action);
    ++walked;
  } while (SCDCKNEXT(index, key, &record) == SC_SUCCESS);
  return walked;
}

void AppendTransactions(const std::vector<Transaction>& rows, int16_t table, int16_t index,
                        std::vector<int32_t>* records) {
  records->assign(rows.size(), 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Transaction& row = rows[i];
    SCDDFPUT(table, 0, row.dateText.c_str());
    SCDDFPUT(table, 1, &row.dollars);
    SCDDFPUT(table, 2, &row.nav);
    SCDDFPUT(table, 3, &row.shares);
    SCDDFPUT(table, 4, row.action);
    int32_t record = 0;
    if (SCDDRPUT(table, &record, SC_ADD) == SC_SUCCESS) {
      char key[16];
      SCDCKDATE(key, row.dateText.c_str(), 1);
      SCDCKADD(index, key, record);
    }
    (*records)[i] = record;
  }
}

WorkloadTimes RunOurs(const std::vector<Transaction>& rows, const std::filesystem::path& dir) {
  WorkloadTimes times;
  const int64_t n = static_cast<int64_t>(rows.size());
  const std::string table = (dir / "!bench.dbf").string();
  const std::string index = (dir / "!bench.ntx").string();
  SCDINIT(20, 0);
  SCDDCREATE(table.c_str(), 5, kFields, 6);
  SCDCCREATE(index.c_str(), 99, "dtos(date)", 8, 0);
  std::vector<int32_t> records;
  int16_t dbf = -1, ntx = -1;
  SCDDOPENX(&dbf, table.c_str(), 0);
  SCDCOPENX(&ntx, index.c_str(), 0);
  {
    PhaseTimer timer(&times.append, n);
    AppendTransactions(rows, dbf, ntx, &records);
  }
  SCDDCLOSE(dbf);
  SCDCCLOSE(ntx);

  // Reopened, so that the walk starts from what is on disk.
  const int64_t heapBefore = HeapInUse();
  SCDDOPENX(&dbf, table.c_str(), 0);
  SCDCOPENX(&ntx, index.c_str(), 0);
  {
    PhaseTimer timer(&times.walk, n);
    times.walked = WalkReadingFields(dbf, ntx);
  }

  {
    PhaseTimer timer(&times.seek, n);
    for (const Transaction& row : rows) {
      char wanted[16];
      row.key.copy(wanted, row.key.size());
      wanted[row.key.size()] = '\0';
      int32_t found = 0;
      if (SCDCKFIND(ntx, wanted, &found, 1) == SC_SUCCESS) ++times.found;
    }
  }
  times.heapHeld = HeapInUse() - heapBefore;

  {
    PhaseTimer timer(&times.removeWithKey, (n + 1) / 2);
    for (size_t i = 0; i < rows.size(); i += 2) {
      SCDCKDEL(ntx, rows[i].key.c_str(), records[i]);
      SCDDRDEL(dbf, records[i]);
    }
  }
  {
    PhaseTimer timer(&times.removeFlagOnly, n / 2);
    for (size_t i = 1; i < rows.size(); i += 2) SCDDRDEL(dbf, records[i]);
  }

  SCDDCLOSE(dbf);
  SCDCCLOSE(ntx);
  SCDTERM();
  return times;
}

}  // namespace bench
