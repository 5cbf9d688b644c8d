#pragma once
// A table of the books as Check Books reads it: opened to inspect, so that a
// table whose count disagrees with its file is still read whole, each record
// with the key its index should hold for it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "books/book_findings.h"
#include "platform/softc/softc.h"

struct CheckedRecord {
  bool active = false;
  std::string key;     // the stored text of field 0: the index key
  double shares = 0;   // transactions and master records
  std::string action;  // transactions
};

struct CheckedTable {
  bool usable = false;                 // read whole, laid out as the program keeps it
  std::vector<CheckedRecord> records;  // by record number, from 1
};

enum class TableKind { kMaster, kTransactions, kNavHistory, kFundDetails };

// The table's findings go into findings; each record read is told to
// onRecord (for the check's progress).
CheckedTable CheckTable(const std::string& file, TableKind kind, std::vector<BookFinding>* findings,
                        const std::function<void()>& onRecord);

// Whole records of a table, for the progress of a check: 0 when it cannot
// be inspected.
long RecordsPresent(const std::string& file);

// The index's findings against its table (which may be unusable: then only
// the index itself is checked). The repair rebuilds it from the table.
void CheckIndex(const std::string& file, const std::string& table, TableKind kind,
                const CheckedTable& records, std::vector<BookFinding>* findings);
