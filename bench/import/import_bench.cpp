// bench_import: 1e3 to 1e5 NAV rows imported from a CSV file into a new
// fund, through RunImport, the code the import dialog's OK runs: the file
// read, every row checked, the rows and the master record stored as one
// user operation, durable when it returns (its one sync). Each
// iteration starts from new books in a fresh folder (TLVX_BENCH_DIR, else
// the system's temporary folder), outside the time measured. The goal:
// 1e5 rows in under 2 seconds.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "books/books_journal.h"
#include "common/nav_file.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "exchange/fund_import.h"
#include "platform/file_calls/fault_hooks.h"
#include "platform/softc/softc.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoalSeconds = 2.0;
constexpr int64_t kGoalRows = 100000;

std::map<int64_t, double> g_seconds;

fs::path FreshDirectory() {
  const char* base = std::getenv("TLVX_BENCH_DIR");
  const fs::path parent = base != nullptr ? fs::path(base) : fs::temp_directory_path();
  std::string pattern = (parent / "tlvx-import-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

// New books with one fund, the journal and the master pair open as the
// program keeps them.
void MakeBooks() {
  if (!OpenBooksJournal().empty()) std::abort();
  CreateMasterPair();
  if (!OpenMasterPair() || !CreateFundFiles("!bench") || AppendMasterRecord("!bench.dbf") != 0)
    std::abort();
}

void NavImport(benchmark::State& state) {
  const int64_t rows = state.range(0);
  for (auto _ : state) {
    const fs::path dir = FreshDirectory();
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    bench::WriteNavFile(dir / "navs.csv", rows);
    SCDINIT(20, 0);
    MakeBooks();

    ImportRequest request{(dir / "navs.csv").string(), (dir / "!bench.dbf").string(), {}};
    long syncs = 0, writes = 0;
    file_calls::RecordFileCalls([&](const file_calls::FileCall& call) {
      const bool sync = call.kind == file_calls::FileCallKind::kSync ||
                        call.kind == file_calls::FileCallKind::kSyncFolder;
      ++(sync ? syncs : writes);
    });
    const auto start = std::chrono::steady_clock::now();
    const ImportOutcome outcome = RunImport(request);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    file_calls::RecordFileCalls({});

    CloseMasterPair();
    SCDTERM();
    fs::current_path(before);
    fs::remove_all(dir);
    if (!outcome.stored || outcome.counts.added != static_cast<std::size_t>(rows)) {
      state.SkipWithError(outcome.message.c_str());
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["rows_per_s"] = static_cast<double>(rows) / seconds;
    state.counters["syncs"] = static_cast<double>(syncs);
    state.counters["file_calls"] = static_cast<double>(writes);
    g_seconds[rows] = seconds;
  }
}

BENCHMARK(NavImport)->Arg(1000)->Arg(10000)->Arg(kGoalRows)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (const auto goal = g_seconds.find(kGoalRows); goal != g_seconds.end()) {
    std::printf("\ngoal of the import\n  %lld NAV rows imported in %.3f s (goal < %.1f s): %s\n",
                static_cast<long long>(kGoalRows), goal->second, kGoalSeconds,
                goal->second < kGoalSeconds ? "met" : "NOT met");
  }
  return 0;
}
