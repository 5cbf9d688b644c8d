// A fund's four files: their creation, the transaction and NAV history pairs,
// the index walk and the appends that keep a table and its index together.

#include "data/fund_files.h"

#include <string>
#include <vector>

#include "data/globals.h"
#include "data/record_layouts.h"

namespace {

namespace layouts = record_layouts;

constexpr std::size_t kKeyRoom = 104;

void ClosePair(int16_t& table, int16_t& index) {
  if (table >= 0) SCDDCLOSE(table);
  if (index >= 0) SCDCCLOSE(index);
  table = kNoHandle;
  index = kNoHandle;
}

// Both opened, or neither left open.
bool OpenPair(int16_t& table, const std::string& tableName, int16_t& index,
              const std::string& indexName) {
  SCDDOPENX(&table, tableName.c_str(), 0);
  SCDCOPENX(&index, indexName.c_str(), 0);
  if (table >= 0 && index >= 0) return true;
  ClosePair(table, index);
  return false;
}

}  // namespace

bool CreateFundFiles(const std::string& stem) {
  std::vector<std::string> made;
  auto keep = [&made](int16_t result, std::string name) {
    if (result < 0) return false;
    made.push_back(std::move(name));
    return true;
  };
  const std::string dbf = stem + ".dbf", ntx = stem + ".ntx", nav = stem + ".nav",
                    nax = stem + ".nax";
  const bool ok = keep(SCDDCREATE(dbf.c_str(), static_cast<int16_t>(layouts::kTransaction.size()),
                                  layouts::kTransaction.data(), layouts::kPlainTable),
                       dbf) &&
                  keep(SCDCCREATE(ntx.c_str(), layouts::kDateKeyType, layouts::kDateKeyExpression,
                                  layouts::kDateKeyLength, 0),
                       ntx) &&
                  keep(SCDDCREATE(nav.c_str(), static_cast<int16_t>(layouts::kNavHistory.size()),
                                  layouts::kNavHistory.data(), layouts::kPlainTable),
                       nav) &&
                  keep(SCDCCREATE(nax.c_str(), layouts::kDateKeyType, layouts::kDateKeyExpression,
                                  layouts::kDateKeyLength, 0),
                       nax);
  // Half a fund set would block the name and carry no master record.
  if (!ok) {
    for (const std::string& name : made) DeleteDataFile(name);
  }
  return ok;
}

void WalkIndex(int16_t table, int16_t index, int32_t& recordNumber,
               const std::function<void(int32_t)>& visit) {
  char key[kKeyRoom] = {};
  recordNumber = 0;
  SCDCKTOP(index, key, &recordNumber);
  if (recordNumber == 0) return;
  do {
    SCDDRGET(table, recordNumber);
    visit(recordNumber);
  } while (SCDCKNEXT(index, key, &recordNumber) == SC_SUCCESS);
}

void ReachTransactionEntry(int n, char* keyBuffer) {
  SCDCKTOP(FundNtx, keyBuffer, &FundRecNo);
  for (int i = 0; i < n; ++i) SCDCKNEXT(FundNtx, keyBuffer, &FundRecNo);
}

bool OpenNavPair(const std::string& stem) {
  return OpenPair(NavDbf, stem + ".nav", NavNtx, stem + ".nax");
}

void CloseNavPair() {
  ClosePair(NavDbf, NavNtx);
}

int16_t AppendNavHistory(const std::string& dateText, double nav) {
  SCDDFPUT(NavDbf, kNavDate, dateText.c_str());
  SCDDFPUT(NavDbf, kNavValue, &nav);
  // A refused put makes the append refuse the record.
  const int16_t result = SCDDRPUT(NavDbf, &NavRecNo, SC_ADD);
  if (result != SC_SUCCESS) return result;
  char key[kKeyRoom] = {};
  const int16_t dated = SCDCKDATE(key, dateText.c_str(), 1);
  if (dated < 0) return dated;
  const int16_t keyed = SCDCKADD(NavNtx, key, NavRecNo);
  return keyed < 0 ? keyed : int16_t{SC_SUCCESS};
}

bool OpenFundPair(const std::string& path) {
  return OpenPair(FundDbf, path, FundNtx, StemOf(path) + ".ntx");
}

void CloseFundPair() {
  ClosePair(FundDbf, FundNtx);
}
