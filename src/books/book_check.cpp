#include "books/book_check.h"

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "books/book_tables.h"
#include "books/books_journal.h"
#include "data/formatting.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/number_text.h"
#include "history/history_check.h"
#include "history/history_log.h"
#include "platform/softc/softc.h"
#include "platform/win/windows.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The fund files in the folder by their stem ("!abc" for !abc.dbf ...):
// the first file found of each.
std::map<std::string, std::string> FundFilesInFolder() {
  std::map<std::string, std::string> files;
  for (const char* pattern : {"!*.dbf", "!*.ntx", "!*.nav", "!*.nax"}) {
    WIN32_FIND_DATA found{};
    const HANDLE find = FindFirstFile(pattern, &found);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      files.emplace(StemOf(found.cFileName), found.cFileName);
    } while (FindNextFile(find, &found));
    FindClose(find);
  }
  return files;
}

// The journal of the run is open, and every operation it held was carried
// out into the books when it was opened; a committed operation that could
// not be carried out since (a file that refused it) keeps the library from
// beginning another one. The probe begins none that changes anything.
bool JournalHoldsUncarriedOperations() {
  if (SCDJBEGIN() != SC_SUCCESS) return true;
  SCDJABORT();
  return false;
}

std::string Operations(long count) {
  return std::to_string(count) + (count == 1 ? " operation" : " operations");
}

// What is left of a damaged journal, and that the books wait for Repair.
std::string JournalDamageText(const JournalDamage& damage) {
  return "is damaged from byte " + std::to_string(damage.at) +
         " on: " + Operations(damage.trusted) +
         " before the damage can still be carried out into the books, " + Operations(damage.later) +
         " after it cannot be trusted; TALLIVEX does not run over the books until Repair "
         "sets the journal aside";
}

// The share balance of a fund's rows, by the purchase rule, in thousandths.
long long RowsBalance(const CheckedTable& rows) {
  FundTotals totals;
  for (const CheckedRecord& row : rows.records) {
    if (row.active) totals.Add(row.action, 0, row.shares);
  }
  return totals.shareUnits();
}

struct Progress {
  const CheckProgress& report;
  long total = 0;
  long done = 0;
  long reported = 0;
  // Each record read; told now and then: every few thousand records.
  std::function<void()> Counter() {
    return [this] {
      ++done;
      if (report && done - reported >= 5000) {
        reported = done;
        report(done, total);
      }
    };
  }
};

void CheckFund(const std::string& fileName, int32_t masterRecord, double masterShares,
               BookCheck* check, Progress* progress) {
  const std::string stem = StemOf(fileName);
  const CheckedTable rows =
      CheckTable(fileName, TableKind::kTransactions, &check->findings, progress->Counter());
  CheckIndex(stem + ".ntx", fileName, TableKind::kTransactions, rows, &check->findings);
  const CheckedTable history =
      CheckTable(stem + ".nav", TableKind::kNavHistory, &check->findings, progress->Counter());
  CheckIndex(stem + ".nax", stem + ".nav", TableKind::kNavHistory, history, &check->findings);
  if (!rows.usable) return;
  const long long balance = RowsBalance(rows);
  if (balance == std::llround(masterShares * 1000.0)) return;
  RepairStep set;
  set.kind = RepairStep::kSetBalance;
  set.record = masterRecord;
  set.shares = static_cast<double>(balance) / 1000.0;
  check->findings.push_back(BookFinding{
      kMasterFile,
      "the share balance of fund " + fileName + " is " + ShownNumber(masterShares, 14, 3) +
          ", its transactions add up to " + ShownNumber(set.shares, 14, 3),
      set});
}

bool Exists(const char* file) {
  OFSTRUCT info{};
  return OpenFile(file, &info, OF_EXIST) >= 0;
}

// The funds' details against the master: each record names a fund the
// master carries, and no fund has two. Books that never had details need
// none.
void CheckDetails(const std::set<std::string>& funds, BookCheck* check, Progress* progress) {
  if (!Exists(kDetailsFile) && !Exists(kDetailsIndex)) return;
  const CheckedTable details =
      CheckTable(kDetailsFile, TableKind::kFundDetails, &check->findings, progress->Counter());
  CheckIndex(kDetailsIndex, kDetailsFile, TableKind::kFundDetails, details, &check->findings);
  if (!details.usable) return;
  std::map<std::string, int> records;  // by the fund's file name
  for (const CheckedRecord& record : details.records) {
    if (record.active) ++records["!" + FirstWord(record.key) + ".dbf"];
  }
  for (const auto& [fund, count] : records) {
    if (funds.count(fund) == 0) {
      check->findings.push_back(BookFinding{
          kDetailsFile, "holds details of fund " + fund + ", which no master record carries", {}});
    } else if (count > 1) {
      check->findings.push_back(BookFinding{
          kDetailsFile, "holds " + std::to_string(count) + " records of fund " + fund, {}});
    }
  }
}

}  // namespace

bool BookCheck::repairable() const {
  for (const BookFinding& finding : findings) {
    if (finding.repairable()) return true;
  }
  return false;
}

BookCheck CheckBooks(const CheckProgress& report) {
  BookCheck check;
  Progress progress{report};
  progress.total = RecordsPresent(kMasterFile) + RecordsPresent(kDetailsFile);
  const CheckedTable master =
      CheckTable(kMasterFile, TableKind::kMaster, &check.findings, progress.Counter());
  CheckIndex(kMasterIndex, kMasterFile, TableKind::kMaster, master, &check.findings);

  std::set<std::string> carried;  // the stems master records carry, lower case
  std::set<std::string> funds;    // their file names, as the master keeps them
  for (const CheckedRecord& record : master.records) {
    if (!record.active) continue;
    const std::string fileName = FirstWord(record.key);
    progress.total += RecordsPresent(fileName) + RecordsPresent(StemOf(fileName) + ".nav");
  }
  for (std::size_t n = 0; n < master.records.size(); ++n) {
    const CheckedRecord& record = master.records[n];
    if (!record.active) continue;
    const std::string fileName = FirstWord(record.key);
    carried.insert(Lower(StemOf(fileName)));
    funds.insert(fileName);
    CheckFund(fileName, static_cast<int32_t>(n + 1), record.shares, &check, &progress);
  }
  if (master.usable) {
    for (const auto& [stem, file] : FundFilesInFolder()) {
      if (carried.count(Lower(stem)) == 0)
        check.findings.push_back(
            BookFinding{file, "no master record carries the fund of this file", {}});
    }
  }
  if (master.usable) CheckDetails(funds, &check, &progress);
  if (const std::optional<JournalDamage> damage = BooksJournalDamage()) {
    RepairStep setAside;
    setAside.kind = RepairStep::kSetJournalAside;
    check.findings.push_back(BookFinding{kBooksJournal, JournalDamageText(*damage), setAside});
  } else if (JournalHoldsUncarriedOperations()) {
    check.findings.push_back(BookFinding{
        kBooksJournal,
        "is not open, or holds an operation not yet carried out into the books (TALLIVEX "
        "completes it at its next start)",
        {}});
  }
  if (const std::string problem = history::HistoryProblem(); !problem.empty())
    check.findings.push_back(BookFinding{history::kHistoryLog, problem, {}});
  check.records = progress.done;
  return check;
}
