#include "books/book_repair.h"

#include <map>
#include <set>

#include "books/book_backup.h"
#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/number_text.h"
#include "platform/softc/softc.h"
#include "platform/win/windows.h"

namespace {

constexpr std::size_t kFieldRoom = 64;

struct Plan {
  std::set<std::string> recounts;              // tables
  std::map<std::string, RepairStep> rebuilds;  // by index file
  std::map<int32_t, RepairStep> balances;      // by master record
  std::vector<std::string> files;              // to copy first
};

bool Exists(const std::string& file) {
  OFSTRUCT info{};
  return OpenFile(file.c_str(), &info, OF_EXIST) >= 0;
}

Plan PlanOf(const BookCheck& check) {
  Plan plan;
  std::set<std::string> changed;
  for (const BookFinding& finding : check.findings) {
    const RepairStep& step = finding.repair;
    switch (step.kind) {
      case RepairStep::kNone:
        continue;
      case RepairStep::kRecount:
        plan.recounts.insert(step.table);
        break;
      case RepairStep::kRebuildIndex:
        plan.rebuilds[finding.file] = step;
        break;
      case RepairStep::kSetBalance:
        plan.balances[step.record] = step;
        break;
    }
    if (Exists(finding.file) && changed.insert(finding.file).second)
      plan.files.push_back(finding.file);
  }
  return plan;
}

std::string Failed(const std::string& file, int16_t result) {
  return file + " could not be written (" + SCDErrorText(result) + ")";
}

// The active records' keys and numbers of a table.
bool ReadKeys(const std::string& table, int16_t keyLength, std::string* keys,
              std::vector<int32_t>* records) {
  int16_t handle = -1;
  if (SCDDOPENX(&handle, table.c_str(), SC_INSPECT) < 0) return false;
  for (int32_t number = 1;; ++number) {
    const int16_t got = SCDDRGET(handle, number);
    if (got < 0) break;
    if (got != SC_SUCCESS) continue;
    char key[kFieldRoom] = {};
    SCDDFGETS(handle, 0, key);
    std::string text(key);
    text.resize(static_cast<std::size_t>(keyLength), ' ');
    *keys += text;
    records->push_back(number);
  }
  SCDDCLOSE(handle);
  return true;
}

int16_t Rebuild(const std::string& index, const RepairStep& step, std::size_t* keyCount) {
  std::string keys;
  std::vector<int32_t> records;
  if (!ReadKeys(step.table, step.keyLength, &keys, &records)) return SC_BADFILE;
  OFSTRUCT info{};
  if (Exists(index) && OpenFile(index.c_str(), &info, OF_DELETE) < 0) return SC_WRITEFAIL;
  int16_t result =
      SCDCCREATE(index.c_str(), step.keyType, step.expression.c_str(), step.keyLength, 0);
  if (result < 0) return result;
  int16_t handle = -1;
  result = SCDCOPENX(&handle, index.c_str(), 0);
  if (result < 0) return result;
  result = SCDCKLOAD(handle, static_cast<int32_t>(records.size()), keys.data(), records.data());
  const int16_t closed = SCDCCLOSE(handle);
  *keyCount = records.size();
  return result < 0 ? result : closed;
}

int16_t SetBalances(const std::map<int32_t, RepairStep>& balances,
                    std::vector<std::string>* changes) {
  int16_t master = -1;
  int16_t result = SCDDOPENX(&master, kMasterFile, 0);
  if (result < 0) return result;
  for (const auto& [record, step] : balances) {
    SCDDRGET(master, record);
    char name[kFieldRoom] = {};
    SCDDFGET(master, kMasterName, name);
    SCDDFPUT(master, kMasterShares, &step.shares);
    int32_t number = record;
    result = SCDDRPUT(master, &number, SC_UPDATE);
    if (result < 0) break;
    changes->push_back(std::string(kMasterFile) + ": the share balance of fund " + FirstWord(name) +
                       " is now " + ShownNumber(step.shares, 14, 3));
  }
  const int16_t closed = SCDDCLOSE(master);
  return result < 0 ? result : closed;
}

// Every change, in an order that keeps each step sound on its own: the
// counts first (the rebuilds and balances then read every record), then
// the indexes, then the balances.
bool Apply(const Plan& plan, BookRepair* repair) {
  for (const std::string& table : plan.recounts) {
    SCDDINSPECTION before{};
    SCDDINSPECT(table.c_str(), &before);
    if (const int16_t result = SCDDRECOUNT(table.c_str()); result < 0) {
      repair->failure = Failed(table, result);
      return false;
    }
    repair->changes.push_back(table + ": counts the " + std::to_string(before.present) +
                              " records it holds (its header said " +
                              std::to_string(before.counted) + ")");
  }
  for (const auto& [index, step] : plan.rebuilds) {
    std::size_t keys = 0;
    if (const int16_t result = Rebuild(index, step, &keys); result < 0) {
      repair->failure = Failed(index, result);
      return false;
    }
    repair->changes.push_back(index + ": rebuilt from " + step.table + " with " +
                              std::to_string(keys) + (keys == 1 ? " key" : " keys"));
  }
  if (!plan.balances.empty()) {
    if (const int16_t result = SetBalances(plan.balances, &repair->changes); result < 0) {
      repair->failure = Failed(kMasterFile, result);
      return false;
    }
  }
  return true;
}

}  // namespace

BookRepair RepairBooks(const BookCheck& check) {
  BookRepair repair;
  const Plan plan = PlanOf(check);
  if (plan.recounts.empty() && plan.rebuilds.empty() && plan.balances.empty()) {
    repair.done = true;
    return repair;
  }
  const BookBackup backup = BackUpFiles(plan.files);
  if (!backup.made) {
    repair.failure = "the copy of " + backup.failure +
                     " could not be made before the repair; nothing was changed";
    return repair;
  }
  repair.backupFolder = backup.folder;
  repair.done = Apply(plan, &repair);
  if (!repair.done) {
    repair.failure += "; the files as they were before the repair are in " + backup.folder;
  }
  return repair;
}
