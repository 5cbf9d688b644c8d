#include "goals/program_books.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/program_script.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "deposit/measures.h"
#include "platform/softc/softc.h"
#include "workload.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

void Must(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "bench: %s failed\n", what);
  std::exit(1);
}

// The fund's share balance by the purchase rule.
double ShareBalance(const std::vector<Transaction>& rows) {
  FundTotals totals;
  for (const Transaction& row : rows) totals.Add(row.action, row.dollars, row.shares);
  return totals.shares();
}

}  // namespace

fs::path MakeBooks(const fs::path& parent, int64_t n) {
  const fs::path dir = FreshFolder(parent, "books");
  RunScript(dir, "menu 102\ntype 101 \"bench\"\nclick 1\nmenu 102\ntype 101 \"empty\"\nclick 1\n");
  const std::vector<Transaction> rows = MakeTransactions(n);
  const fs::path home = fs::current_path();
  fs::current_path(dir);
  SCDINIT(20, 0);
  Must(OpenMasterPair() && OpenFundPair("!bench.dbf") && OpenNavPair("!bench"),
       "opening the books");
  std::vector<int32_t> records;
  AppendTransactions(rows, FundDbf, FundNtx, &records);
  // Every transaction the form stores adds its date and NAV to the history.
  for (const Transaction& row : rows)
    Must(AppendNavHistory(row.dateText, row.nav) == SC_SUCCESS, "the NAV history");
  CloseNavPair();
  Must(FindMasterRecord("!bench.dbf"), "the master record");
  const double balance = ShareBalance(rows);
  SCDDFPUT(MasterDbf, kMasterShares, &balance);
  Must(SCDDRPUT(MasterDbf, &MasterRecNo, SC_UPDATE) == SC_SUCCESS, "the share balance");
  CloseFundPair();
  CloseMasterPair();
  SCDTERM();
  fs::current_path(home);
  return dir;
}

fs::path CopyBooks(const fs::path& books, const fs::path& parent) {
  const fs::path dir = FreshFolder(parent, "copy");
  for (const fs::directory_entry& entry : fs::directory_iterator(books)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  return dir;
}

}  // namespace bench
