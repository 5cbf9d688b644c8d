// The master pair: its creation, opening and rebuilding, the master record of
// a new fund, the lookup of a fund's master record and the deletion of a fund.

#include <string>

#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/record_layouts.h"
#include "platform/win/text_case.h"
#include "platform/win/windows.h"

namespace {

namespace layouts = record_layouts;

// Room for any key the library hands back (keys are at most 100 characters).
constexpr std::size_t kKeyRoom = 104;

// The entry whose key is exactly the file name (blank-padded). The search
// works on a copy: the library writes the key it reports over its buffer,
// and a search that misses reports a neighbour, which must not count.
bool FindExactMasterKey(std::string_view fileName, int32_t& recordNumber) {
  if (fileName.empty() || fileName.size() > static_cast<std::size_t>(layouts::kMasterKeyLength))
    return false;
  char key[kKeyRoom] = {};
  fileName.copy(key, fileName.size());
  int32_t found = 0;
  if (SCDCKFIND(MasterNtx, key, &found, 1) != SC_SUCCESS) return false;
  // Another tool's reindex also keys records flagged deleted, such as a
  // fund deleted before one of the same name was made: the active one is
  // the fund.
  do {
    if (FirstWord(key) != fileName) return false;
    if (found > 0 && SCDDRGET(MasterDbf, found) == SC_SUCCESS) {
      recordNumber = found;
      return true;
    }
  } while (SCDCKNEXT(MasterNtx, key, &found) == SC_SUCCESS);
  return false;
}

// The first entry in index order whose key, cut at its first blank, equals
// the file name without regard to letter case. The master list is short;
// a walk over it is cheap.
bool FindMasterKeyIgnoringCase(std::string_view fileName, int32_t& recordNumber) {
  char key[kKeyRoom] = {};
  int32_t found = 0;
  if (SCDCKTOP(MasterNtx, key, &found) != SC_SUCCESS || found <= 0) return false;
  do {
    if (platform::SameTextIgnoringCase(FirstWord(key), fileName) &&
        SCDDRGET(MasterDbf, found) == SC_SUCCESS) {
      recordNumber = found;
      return true;
    }
  } while (SCDCKNEXT(MasterNtx, key, &found) == SC_SUCCESS);
  return false;
}

}  // namespace

bool DeleteDataFile(const std::string& name) {
  return SCDFDELETE(name.c_str()) >= 0;
}

bool MasterFileExists() {
  OFSTRUCT info{};
  return OpenFile(kMasterFile, &info, OF_EXIST) != -1;
}

int16_t CreateMasterPair() {
  // Never over an existing master file: it holds the whole portfolio. An
  // index without its master file indexes nothing of it and is replaced.
  if (MasterFileExists()) return SC_SUCCESS;
  const int16_t table = SCDDCREATE(kMasterFile, static_cast<int16_t>(layouts::kMaster.size()),
                                   layouts::kMaster.data(), layouts::kPlainTable);
  if (table < 0) return table;
  const int16_t stale = SCDFDELETE(kMasterIndex);
  if (stale < 0) return stale;
  return SCDCCREATE(kMasterIndex, layouts::kMasterKeyType, layouts::kMasterKeyExpression,
                    layouts::kMasterKeyLength, 0);
}

bool OpenMasterPair(FileTrouble* trouble) {
  FileTrouble found =
      OpenCheckedTable(MasterDbf, kMasterFile, layouts::kMaster.data(), layouts::kMaster.size());
  if (!found) found = OpenCheckedIndex(MasterNtx, kMasterIndex);
  if (!found) return true;
  CloseMasterPair();
  if (trouble != nullptr) *trouble = found;
  return false;
}

bool OpenMasterPairForRun(FileTrouble* trouble) {
  if (!OpenMasterPair(trouble)) return false;
  if (!WalkIndex(MasterDbf, MasterNtx, MasterRecNo, [](int32_t) {})) {
    CloseMasterPair();
    if (trouble != nullptr) *trouble = DamagedFile(kMasterIndex);
    return false;
  }
  MasterRecNo = 0;
  return true;
}

void CloseMasterPair() {
  if (MasterDbf >= 0) SCDDCLOSE(MasterDbf);
  if (MasterNtx >= 0) SCDCCLOSE(MasterNtx);
  MasterDbf = kNoHandle;
  MasterNtx = kNoHandle;
}

bool RebuildMasterIndex() {
  // Works with the master table open (MasterNtx is then opened on the new
  // index) or closed (it is opened for the rebuild and closed again).
  const bool tableWasOpen = MasterDbf >= 0;
  if (MasterNtx >= 0) SCDCCLOSE(MasterNtx);
  MasterNtx = kNoHandle;

  int16_t table = MasterDbf;
  if (!tableWasOpen &&
      OpenCheckedTable(table, kMasterFile, layouts::kMaster.data(), layouts::kMaster.size()))
    return false;

  int16_t index = -1;
  bool ok = SCDCCREATE(kMasterIndex, layouts::kMasterKeyType, layouts::kMasterKeyExpression,
                       layouts::kMasterKeyLength, 0) >= 0 &&
            SCDCOPENX(&index, kMasterIndex, 0) >= 0;
  for (int32_t record = 1; ok; ++record) {
    const int16_t read = SCDDRGET(table, record);
    if (read == SC_BADSEEK) break;  // past the last record
    if (read < 0) {
      ok = false;
    } else if (read == SC_SUCCESS) {  // deleted funds get no entry
      char name[kKeyRoom] = {};
      SCDDFGET(table, kMasterName, name);
      ok = SCDCKADD(index, name, record) >= 0;
    }
  }

  if (tableWasOpen && ok) {
    MasterNtx = index;
  } else if (index >= 0) {
    SCDCCLOSE(index);
  }
  if (!tableWasOpen) SCDDCLOSE(table);
  return ok;
}

int16_t AppendMasterRecord(const std::string& fileName) {
  const double zero = 0.0;
  SCDDFPUT(MasterDbf, kMasterName, fileName.c_str());
  SCDDFPUT(MasterDbf, kMasterNav, &zero);
  SCDDFPUT(MasterDbf, kMasterShares, &zero);
  SCDDFPUT(MasterDbf, kMasterTrend, "=");
  // A refused put makes the append refuse the record.
  const int16_t result = SCDDRPUT(MasterDbf, &MasterRecNo, SC_ADD);
  if (result != SC_SUCCESS) return result;
  const int16_t keyed = SCDCKADD(MasterNtx, fileName.c_str(), MasterRecNo);
  return keyed < 0 ? keyed : int16_t{SC_SUCCESS};
}

bool FindMasterRecord(std::string_view fileName) {
  // The exact name first: of two funds whose names differ only in case, the
  // one named exactly so is the one meant.
  int32_t found = 0;
  if (!FindExactMasterKey(fileName, found) && !FindMasterKeyIgnoringCase(fileName, found)) {
    // The search may have read records flagged deleted: the record current
    // before it is current again.
    if (MasterRecNo > 0) SCDDRGET(MasterDbf, MasterRecNo);
    return false;
  }
  if (SCDDRGET(MasterDbf, found) != SC_SUCCESS) return false;
  MasterRecNo = found;
  return true;
}

bool DeleteFund(const std::string& fileName) {
  // A fund's files are plain names in the current directory; a name that
  // reaches into another folder names no fund file and deletes nothing there.
  const bool plainName = fileName.find_first_of("/\\") == std::string::npos;

  CurrentFundFile = StemOf(fileName);
  if (plainName && !DeleteDataFile(fileName)) return false;
  // Only the entry that really carries this name is removed, with its record.
  int32_t found = 0;
  if (FindExactMasterKey(fileName, found)) {
    MasterRecNo = found;
    if (SCDDRDEL(MasterDbf, MasterRecNo) < 0 ||
        SCDCKDEL(MasterNtx, fileName.c_str(), MasterRecNo) < 0)
      return false;
  }
  if (!plainName) return true;
  for (const char* extension : {".ntx", ".nav", ".nax"}) {
    if (!DeleteDataFile(CurrentFundFile + extension)) return false;
  }
  return true;
}
