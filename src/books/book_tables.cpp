#include "books/book_tables.h"

#include <map>
#include <string_view>
#include <utility>

#include "data/fund_files.h"
#include "data/record_layouts.h"
#include "data/table_layout.h"
#include "platform/win/windows.h"

namespace {

namespace layouts = record_layouts;

// Room for any field of the program's layouts (checked before any read).
constexpr std::size_t kFieldRoom = 64;
// At most so many record numbers are named in one finding.
constexpr std::size_t kNamedRecords = 5;

struct IndexKind {
  const char* expression;
  int16_t keyType;
  int16_t keyLength;
};

IndexKind IndexKindOf(TableKind kind) {
  if (kind == TableKind::kMaster) {
    return {"NAME", layouts::kMasterKeyType, layouts::kMasterKeyLength};
  }
  if (kind == TableKind::kFundDetails) {
    return {"NAME", layouts::kMasterKeyType, layouts::kDetailsKeyLength};
  }
  return {"DTOS(DATE)", layouts::kDateKeyType, layouts::kDateKeyLength};
}

std::string LayoutDifferenceOf(int16_t table, TableKind kind) {
  switch (kind) {
    case TableKind::kMaster:
      return LayoutDifference(table, layouts::kMaster);
    case TableKind::kTransactions:
      return LayoutDifference(table, layouts::kTransaction);
    case TableKind::kNavHistory:
      return LayoutDifference(table, layouts::kNavHistory);
    case TableKind::kFundDetails:
      return LayoutDifference(table, layouts::kFundDetails);
  }
  return {};
}

bool Exists(const std::string& file) {
  OFSTRUCT info{};
  return OpenFile(file.c_str(), &info, OF_EXIST) >= 0;
}

BookFinding Finding(const std::string& file, std::string what, RepairStep repair = {}) {
  return BookFinding{file, std::move(what), std::move(repair)};
}

// "3 records (2, 5, 7)", the first few named.
std::string Records(const std::vector<int32_t>& numbers, const char* one, const char* many) {
  std::string text = std::to_string(numbers.size()) + " " + (numbers.size() == 1 ? one : many);
  text += " (";
  for (std::size_t i = 0; i < numbers.size() && i < kNamedRecords; ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
  }
  return text + (numbers.size() > kNamedRecords ? ", ...)" : ")");
}

std::string Counted(long n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

}  // namespace

long RecordsPresent(const std::string& file) {
  SCDDINSPECTION seen{};
  return SCDDINSPECT(file.c_str(), &seen) == SC_SUCCESS ? seen.present : 0;
}

CheckedTable CheckTable(const std::string& file, TableKind kind, std::vector<BookFinding>* findings,
                        const std::function<void()>& onRecord) {
  CheckedTable checked;
  SCDDINSPECTION seen{};
  const int16_t inspected = SCDDINSPECT(file.c_str(), &seen);
  if (inspected == SC_BADOPEN) {
    findings->push_back(Finding(
        file, Exists(file) ? "cannot be opened; another program may hold it" : "is missing"));
    return checked;
  }
  if (inspected < 0) {
    findings->push_back(Finding(file, "is not a table TALLIVEX can read"));
    return checked;
  }
  RepairStep recount;
  recount.kind = RepairStep::kRecount;
  recount.table = file;
  if (seen.counted != seen.present) {
    findings->push_back(Finding(file,
                                "its header counts " + Counted(seen.counted, "record") +
                                    ", but the file holds " + std::to_string(seen.present),
                                recount));
  } else if (seen.endMark == 0) {
    findings->push_back(Finding(file, "has no end-of-file mark after its last record", recount));
  }

  int16_t table = -1;
  if (SCDDOPENX(&table, file.c_str(), SC_INSPECT) < 0) {
    findings->push_back(Finding(file, "is not a table TALLIVEX can read"));
    return checked;
  }
  if (const std::string difference = LayoutDifferenceOf(table, kind); !difference.empty()) {
    findings->push_back(Finding(file, "is not laid out as TALLIVEX keeps it: " + difference));
    SCDDCLOSE(table);
    return checked;
  }
  // One allocation for the records the file holds, not a doubling every so often.
  if (seen.present > 0) checked.records.reserve(static_cast<std::size_t>(seen.present));
  for (int32_t number = 1;; ++number) {
    const int16_t got = SCDDRGET(table, number);
    if (got < 0) break;
    CheckedRecord record;
    record.active = got == SC_SUCCESS;
    char text[kFieldRoom] = {};
    SCDDFGETS(table, 0, text);
    record.key = text;
    if (kind == TableKind::kMaster) SCDDFGET(table, kMasterShares, &record.shares);
    if (kind == TableKind::kTransactions) {
      SCDDFGET(table, kTransShares, &record.shares);
      char action[kFieldRoom] = {};
      SCDDFGET(table, kTransAction, action);
      record.action = action;
    }
    checked.records.push_back(std::move(record));
    onRecord();
  }
  SCDDCLOSE(table);
  checked.usable = true;
  return checked;
}

void CheckIndex(const std::string& file, const std::string& table, TableKind kind,
                const CheckedTable& records, std::vector<BookFinding>* findings) {
  const IndexKind wanted = IndexKindOf(kind);
  RepairStep rebuild;
  if (records.usable) {
    rebuild.kind = RepairStep::kRebuildIndex;
    rebuild.table = table;
    rebuild.expression = wanted.expression;
    rebuild.keyType = wanted.keyType;
    rebuild.keyLength = wanted.keyLength;
  }
  const std::string fromTable = records.usable ? "" : " (its table cannot be read to rebuild it)";
  SCDCINSPECTION seen{};
  const int16_t inspected = SCDCINSPECT(file.c_str(), &seen);
  if (inspected == SC_BADOPEN && !Exists(file)) {
    findings->push_back(Finding(file, "is missing" + fromTable, rebuild));
    return;
  }
  if (inspected < 0) {
    findings->push_back(Finding(file, "is not an index TALLIVEX can read" + fromTable, rebuild));
    return;
  }
  std::vector<BookFinding> found;
  if (seen.tree != SC_SUCCESS) {
    findings->push_back(Finding(file, "its pages are not a sound tree" + fromTable, rebuild));
    return;
  }
  if (std::string_view(seen.expression) != wanted.expression) {
    found.push_back(Finding(
        file,
        std::string("records the key expression ") + seen.expression + ", not " + wanted.expression,
        rebuild));
  }
  if (seen.keyLength != wanted.keyLength) {
    findings->push_back(Finding(file,
                                "has keys of " + std::to_string(seen.keyLength) +
                                    " characters, not " + std::to_string(wanted.keyLength),
                                rebuild));
    return;
  }
  if (seen.freeList != SC_SUCCESS) {
    found.push_back(
        Finding(file, "its list of free pages leads to a page it may not use", rebuild));
  } else if (seen.unusedPages > 0) {
    found.push_back(Finding(file,
                            Counted(seen.unusedPages, "page") + " of it " +
                                (seen.unusedPages == 1 ? "is" : "are") + " neither in use nor free",
                            rebuild));
  }

  // Every entry against the records of the table.
  if (records.usable) {
    int16_t index = -1;
    if (SCDCOPENX(&index, file.c_str(), 0) < 0) {
      found.push_back(Finding(file, "cannot be opened; another program may hold it"));
    } else {
      std::vector<int32_t> missingRecord, deletedRecord, wrongKey, twice, unkeyed;
      std::vector<bool> keyed(records.records.size() + 1, false);
      char key[kFieldRoom] = {};
      int32_t number = 0;
      for (int16_t r = SCDCKTOP(index, key, &number); r == SC_SUCCESS;
           r = SCDCKNEXT(index, key, &number)) {
        if (number < 1 || static_cast<std::size_t>(number) > records.records.size()) {
          missingRecord.push_back(number);
          continue;
        }
        const CheckedRecord& record = records.records[static_cast<std::size_t>(number) - 1];
        if (!record.active) {
          deletedRecord.push_back(number);
        } else if (record.key != key) {
          wrongKey.push_back(number);
        } else if (keyed[static_cast<std::size_t>(number)]) {
          twice.push_back(number);
        } else {
          keyed[static_cast<std::size_t>(number)] = true;
        }
      }
      SCDCCLOSE(index);
      for (std::size_t n = 1; n <= records.records.size(); ++n) {
        if (records.records[n - 1].active && !keyed[n]) unkeyed.push_back(static_cast<int32_t>(n));
      }
      const std::pair<const std::vector<int32_t>*, std::string> kinds[] = {
          {&missingRecord, "holds keys for " + Records(missingRecord, "record", "records") +
                               " that " + table + " does not have"},
          {&deletedRecord,
           "holds keys for " + Records(deletedRecord, "record", "records") + " flagged deleted"},
          {&wrongKey,
           "holds keys that are not their record's for " + Records(wrongKey, "record", "records")},
          {&twice, "holds two keys for " + Records(twice, "record", "records")},
          {&unkeyed, "has no key for " + Records(unkeyed, "active record", "active records")},
      };
      for (const auto& [numbers, text] : kinds) {
        if (!numbers->empty()) found.push_back(Finding(file, text, rebuild));
      }
    }
  }
  findings->insert(findings->end(), found.begin(), found.end());
}
