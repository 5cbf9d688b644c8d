// A fund's four files: their creation, the transaction and NAV history pairs,
// the index walk and the appends that keep a table and its index together.

#include "data/fund_files.h"

#include <cerrno>
#include <string>
#include <vector>

#include "data/globals.h"
#include "data/record_layouts.h"
#include "data/table_layout.h"

namespace {

namespace layouts = record_layouts;

void ClosePair(int16_t& table, int16_t& index) {
  if (table >= 0) SCDDCLOSE(table);
  if (index >= 0) SCDCCLOSE(index);
  table = kNoHandle;
  index = kNoHandle;
}

// Right after the failed open, so that errno still holds its reason.
FileTrouble TroubleOfOpen(int16_t result, const std::string& name) {
  const int systemError = errno;
  return FileTrouble{result == SC_BADFILE ? FileTrouble::kDamaged : FileTrouble::kUnavailable,
                     FileNameOf(name), {}, result, systemError};
}

// Both opened, or neither left open.
template <std::size_t N>
bool OpenPair(int16_t& table, const std::string& tableName, const std::array<SCDDFIELD, N>& layout,
              int16_t& index, const std::string& indexName, FileTrouble* trouble) {
  FileTrouble found = OpenCheckedTable(table, tableName, layout.data(), N);
  if (!found) found = OpenCheckedIndex(index, indexName);
  if (!found) return true;
  ClosePair(table, index);
  if (trouble != nullptr) *trouble = found;
  return false;
}

}  // namespace

FileTrouble OpenCheckedTable(int16_t& handle, const std::string& name, const SCDDFIELD* layout,
                             std::size_t fieldCount) {
  errno = 0;
  const int16_t opened = SCDDOPENX(&handle, name.c_str(), 0);
  if (opened < 0 || handle < 0) {
    handle = kNoHandle;
    return TroubleOfOpen(opened, name);
  }
  const std::string difference = LayoutDifference(handle, layout, fieldCount);
  if (difference.empty()) return {};
  SCDDCLOSE(handle);
  handle = kNoHandle;
  return FileTrouble{FileTrouble::kOtherLayout, FileNameOf(name), difference, SC_BADFILE, 0};
}

FileTrouble OpenCheckedIndex(int16_t& handle, const std::string& name) {
  errno = 0;
  const int16_t opened = SCDCOPENX(&handle, name.c_str(), 0);
  if (opened >= 0 && handle >= 0) return {};
  handle = kNoHandle;
  return TroubleOfOpen(opened, name);
}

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

bool WalkIndex(int16_t table, int16_t index, int32_t& recordNumber,
               const std::function<void(int32_t)>& visit) {
  return WalkIndexKeys(table, index, recordNumber, [&](const char*) { visit(recordNumber); });
}

bool WalkIndexKeys(int16_t table, int16_t index, int32_t& recordNumber,
                   const std::function<void(const char*)>& visit) {
  return WalkIndexInline(table, index, recordNumber, visit);
}

void ReachTransactionEntry(int n, char* keyBuffer) {
  // Row n is the entry of the n-th active record: the list shows no entry
  // of a record flagged deleted.
  std::string lastKey;
  int32_t lastRecord = 0;
  int active = 0;
  for (int16_t r = SCDCKTOP(FundNtx, keyBuffer, &FundRecNo); r == SC_SUCCESS;
       r = SCDCKNEXT(FundNtx, keyBuffer, &FundRecNo)) {
    if (SCDDRGET(FundDbf, FundRecNo) != SC_SUCCESS) continue;
    lastKey = keyBuffer;
    lastRecord = FundRecNo;
    if (active++ == n) return;
  }
  // Past the last row: the last one.
  if (lastRecord == 0) return;
  lastKey.copy(keyBuffer, lastKey.size());
  keyBuffer[lastKey.size()] = '\0';
  FundRecNo = lastRecord;
}

bool OpenNavPair(const std::string& stem, FileTrouble* trouble) {
  return OpenPair(NavDbf, stem + ".nav", layouts::kNavHistory, NavNtx, stem + ".nax", trouble);
}

bool OpenNavPairToChange(const std::string& stem, FileTrouble* trouble) {
  if (!OpenNavPair(stem, trouble)) return false;
  if (SCDCCHECK(NavNtx) == SC_SUCCESS) return true;
  CloseNavPair();
  if (trouble != nullptr) *trouble = DamagedFile(FileNameOf(stem + ".nax"));
  return false;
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
  char key[kIndexKeyRoom] = {};
  const int16_t dated = SCDCKDATE(key, dateText.c_str(), 1);
  if (dated < 0) return dated;
  const int16_t keyed = SCDCKADD(NavNtx, key, NavRecNo);
  return keyed < 0 ? keyed : int16_t{SC_SUCCESS};
}

bool OpenFundPair(const std::string& path, FileTrouble* trouble) {
  return OpenPair(FundDbf, path, layouts::kTransaction, FundNtx, StemOf(path) + ".ntx", trouble);
}

void CloseFundPair() {
  ClosePair(FundDbf, FundNtx);
}
