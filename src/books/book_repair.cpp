#include "books/book_repair.h"

#include <map>
#include <set>

#include "books/book_backup.h"
#include "books/book_check.h"
#include "books/books_journal.h"
#include "books/user_operation.h"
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
      case RepairStep::kSetJournalAside:  // before the plan is made (SetJournalAside)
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
  if (Exists(index) && !DeleteDataFile(index)) return SC_WRITEFAIL;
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

// Every change: the counts first (the rebuilds and balances then read every
// record), then the indexes, then the balances. A step that fails names its
// file in *failed and stops the rest.
bool Apply(const Plan& plan, BookRepair* repair, std::string* failed) {
  for (const std::string& table : plan.recounts) {
    SCDDINSPECTION before{};
    SCDDINSPECT(table.c_str(), &before);
    if (SCDDRECOUNT(table.c_str()) < 0) {
      *failed = table;
      return false;
    }
    repair->changes.push_back(table + ": counts the " + std::to_string(before.present) +
                              " records it holds (its header said " +
                              std::to_string(before.counted) + ")");
  }
  for (const auto& [index, step] : plan.rebuilds) {
    std::size_t keys = 0;
    if (Rebuild(index, step, &keys) < 0) {
      *failed = index;
      return false;
    }
    repair->changes.push_back(index + ": rebuilt from " + step.table + " with " +
                              std::to_string(keys) + (keys == 1 ? " key" : " keys"));
  }
  if (!plan.balances.empty() && SetBalances(plan.balances, &repair->changes) < 0) {
    *failed = kMasterFile;
    return false;
  }
  return true;
}

}  // namespace

std::string Operations(long count) {
  return std::to_string(count) + (count == 1 ? " operation" : " operations");
}

bool NeedsJournalSetAside(const BookCheck& check) {
  for (const BookFinding& finding : check.findings) {
    if (finding.repair.kind == RepairStep::kSetJournalAside) return true;
  }
  return false;
}

// A damaged journal: first a copy of it, then the operations before the
// damage carried out into the books and the journal emptied. Each step is
// safe to cut short: until the journal is emptied (after the files it
// carried out are on disk) it is there for the next try as it was.
bool SetJournalAside(BookRepair* repair) {
  const std::optional<JournalDamage> damage = BooksJournalDamage();
  const BookBackup backup = BackUpFiles({kBooksJournal});
  if (!backup.made) {
    repair->failure = "the copy of " + backup.failure +
                      " could not be made before the repair; nothing was changed";
    return false;
  }
  repair->backupFolder = backup.folder;
  std::string failure;
  const std::optional<long> carried = SalvageBooksJournal(&failure);
  if (!carried) {
    repair->failure = failure;
    return false;
  }
  const long later = damage ? damage->later : 0;
  repair->changes.push_back(
      std::string(kBooksJournal) + ": " + Operations(*carried) +
      " before the damage carried out into the books; the damaged journal is set aside as " +
      backup.folder + "/" + kBooksJournal +
      (later > 0 ? " (with the " + Operations(later) + " after the damage, not carried out)" : ""));
  return true;
}

// The repair of the findings, after the copies (into the folder the repair
// has begun, when it has one).
BookRepair RepairFindings(const BookCheck& check, BookRepair repair) {
  const Plan plan = PlanOf(check);
  if (plan.recounts.empty() && plan.rebuilds.empty() && plan.balances.empty()) {
    repair.done = true;
    return repair;
  }
  const BookBackup backup = BackUpFiles(plan.files, repair.backupFolder);
  if (!backup.made) {
    repair.failure = "the copy of " + backup.failure +
                     " could not be made before the repair; nothing was changed";
    return repair;
  }
  repair.backupFolder = backup.folder;
  // The repair is one user operation: all of it reaches the books, durably,
  // or none of it does.
  UserOperation op;
  op.Describe("Repair of the books", kMasterFile);
  std::string failed;
  const std::size_t before = repair.changes.size();
  if (op.Check(Apply(plan, &repair, &failed), failed) && op.Commit()) {
    repair.done = true;
    return repair;
  }
  op.Rollback();
  repair.changes.resize(before);
  repair.failure = op.FailedFile() +
                   " could not be written; the disk may be full or the file damaged, and nothing "
                   "was changed";
  return repair;
}

BookRepair RepairBooks(const BookCheck& check) {
  BookRepair repair;
  if (!NeedsJournalSetAside(check)) return RepairFindings(check, std::move(repair));
  if (!SetJournalAside(&repair)) return repair;
  // What the journal carried out is in the books now: they are checked anew.
  return RepairFindings(CheckBooks(), std::move(repair));
}
