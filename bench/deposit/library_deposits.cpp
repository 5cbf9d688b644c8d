#include "library_deposits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/file_calls/fault_hooks.h"
#include "platform/softc/softc.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

long g_syncs = 0;

void CountSyncs() {
  file_calls::RecordFileCalls([](const file_calls::FileCall& call) {
    if (call.kind == file_calls::FileCallKind::kSync ||
        call.kind == file_calls::FileCallKind::kSyncFolder)
      ++g_syncs;
  });
}

void Must(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_deposit: %s failed\n", what);
    std::exit(1);
  }
}

// New books with the fund !abc in dir, the journal and the pairs open as
// the registry has them.
void OpenBooks(const fs::path& dir) {
  fs::current_path(dir);
  SCDINIT(20, 0);
  Must(SCDJOPEN("TALLIVEX.JNL") == SC_SUCCESS, "the journal");
  Must(CreateMasterPair() == SC_SUCCESS && OpenMasterPair() && CreateFundFiles("!abc") &&
           AppendMasterRecord("!abc.dbf") == SC_SUCCESS && OpenFundPair("!abc.dbf") &&
           OpenNavPair("!abc"),
       "the books");
}

void Deposit(double* shares) {
  const std::string date = "12/22/26";
  const double dollars = 100, nav = 8, bought = 12.5;
  SCDDFPUT(FundDbf, kTransDate, date.c_str());
  SCDDFPUT(FundDbf, kTransDollars, &dollars);
  SCDDFPUT(FundDbf, kTransNav, &nav);
  SCDDFPUT(FundDbf, kTransShares, &bought);
  SCDDFPUT(FundDbf, kTransAction, "Deposit");
  char key[16];
  SCDCKDATE(key, date.c_str(), 1);
  Must(SCDDRPUT(FundDbf, &FundRecNo, SC_ADD) == SC_SUCCESS &&
           SCDCKADD(FundNtx, key, FundRecNo) >= 0 && AppendNavHistory(date, nav) == SC_SUCCESS,
       "a deposit");
  *shares += bought;
  Must(SCDDRGET(MasterDbf, MasterRecNo) == SC_SUCCESS, "the master record");
  SCDDFPUT(MasterDbf, kMasterShares, shares);
  SCDDFPUT(MasterDbf, kMasterNav, &nav);
  Must(SCDDRPUT(MasterDbf, &MasterRecNo, SC_UPDATE) == SC_SUCCESS, "the master rewrite");
}

}  // namespace

Measure LibraryDeposits(const fs::path& folder, int deposits, int rounds) {
  const fs::path home = fs::current_path();
  CountSyncs();
  std::vector<double> times;
  Measure m;
  for (int round = 0; round < rounds; ++round) {
    const fs::path dir = FreshFolder(folder, "library");
    OpenBooks(dir);
    double shares = 0;
    const long syncs = g_syncs;
    const double start = Seconds();
    for (int i = 0; i < deposits; ++i) {
      Must(SCDJBEGIN() == SC_SUCCESS, "begin");
      Deposit(&shares);
      Must(SCDJCOMMIT() == SC_SUCCESS, "commit");
    }
    times.push_back((Seconds() - start) / deposits);
    m.syncs_per_change = static_cast<double>(g_syncs - syncs) / deposits;
    const long open = g_syncs;
    SCDTERM();
    m.syncs_at_close = g_syncs - open;
    fs::current_path(home);
    fs::remove_all(dir);
  }
  file_calls::RecordFileCalls({});
  std::sort(times.begin(), times.end());
  m.seconds_per_change = times[times.size() / 2];
  return m;
}

Bulk BulkDeposits(const fs::path& folder, int deposits) {
  const fs::path home = fs::current_path();
  CountSyncs();
  Bulk bulk;
  bulk.deposits = deposits;
  for (const bool inOperation : {false, true}) {
    const fs::path dir = FreshFolder(folder, "bulk");
    OpenBooks(dir);
    double shares = 0;
    const long syncs = g_syncs;
    const double start = Seconds();
    if (inOperation) Must(SCDJBEGIN() == SC_SUCCESS, "begin");
    for (int i = 0; i < deposits; ++i) Deposit(&shares);
    if (inOperation) Must(SCDJCOMMIT() == SC_SUCCESS, "commit");
    SCDTERM();  // the syncs of the close belong to the bulk work
    const double seconds = Seconds() - start;
    (inOperation ? bulk.one_operation : bulk.outside) = seconds;
    (inOperation ? bulk.one_operation_syncs : bulk.outside_syncs) = g_syncs - syncs;
    fs::current_path(home);
    fs::remove_all(dir);
  }
  file_calls::RecordFileCalls({});
  return bulk;
}

}  // namespace bench
