// bench_softc: the database workload at 1e3 to 1e6 records, through our
// library and through SQLite side by side, with per-operation times, the
// ratio of ours to SQLite's, and the library's goals checked at the end:
//   - an append at 1e6 records costs at most twice one at 1e4;
//   - a full index walk reads each index page once;
//   - the memory held by an open index does not grow with its entries.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "workload.h"

namespace {

namespace fs = std::filesystem;

enum class Engine { kOurs, kSqlite };

std::map<std::pair<Engine, int64_t>, bench::PhaseTimes> g_results;

fs::path FreshDirectory() {
  std::string pattern = (fs::temp_directory_path() / "tlvx-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void Workload(benchmark::State& state, Engine engine) {
  const int64_t count = state.range(0);
  const auto rows = bench::MakeTransactions(count);
  for (auto _ : state) {
    const fs::path dir = FreshDirectory();
    const bench::PhaseTimes t =
        engine == Engine::kOurs ? bench::RunOurs(rows, dir) : bench::RunSqlite(rows, dir);
    fs::remove_all(dir);
    state.SetIterationTime(t.append + t.walk + t.find + t.remove);
    const double n = static_cast<double>(count);
    state.counters["append_us"] = t.append / n * 1e6;
    state.counters["walk_us"] = t.walk / n * 1e6;
    state.counters["find_us"] = t.find / n * 1e6;
    state.counters["delete_us"] = t.remove / (n / 2) * 1e6;
    state.counters["walked"] = static_cast<double>(t.walked);
    state.counters["found"] = static_cast<double>(t.found);
    if (engine == Engine::kOurs) {
      state.counters["walk_reads_per_page"] =
          static_cast<double>(t.walkReadCalls) / static_cast<double>(t.indexPages);
      state.counters["heap_kb"] = static_cast<double>(t.heapAfterWalk) / 1024;
    }
    g_results[{engine, count}] = t;
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 10000, 100000, 1000000}) b->Arg(n);
  b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Workload, ours, Engine::kOurs)->Apply(Sizes);
BENCHMARK_CAPTURE(Workload, sqlite, Engine::kSqlite)->Apply(Sizes);

double PerOp(double seconds, int64_t ops) {
  return seconds / static_cast<double>(ops) * 1e6;
}

void PrintSummary() {
  std::printf("\nper operation, microseconds: ours / sqlite (ratio ours:sqlite)\n");
  std::printf("%9s %24s %24s %24s %24s\n", "records", "append", "walk step", "find", "delete");
  for (const auto& [id, ours] : g_results) {
    if (id.first != Engine::kOurs) continue;
    const auto other = g_results.find({Engine::kSqlite, id.second});
    if (other == g_results.end()) continue;
    const bench::PhaseTimes& lite = other->second;
    const int64_t n = id.second;
    std::printf("%9lld", static_cast<long long>(n));
    for (auto [a, b, ops] : {std::tuple{ours.append, lite.append, n},
                             {ours.walk, lite.walk, n},
                             {ours.find, lite.find, n},
                             {ours.remove, lite.remove, n / 2}}) {
      std::printf("  %7.3f / %6.3f (%5.2f)", PerOp(a, ops), PerOp(b, ops), a / b);
    }
    std::printf("\n");
  }

  std::printf("\ngoals of our library\n");
  const auto small = g_results.find({Engine::kOurs, 10000});
  const auto large = g_results.find({Engine::kOurs, 1000000});
  if (small != g_results.end() && large != g_results.end()) {
    const double ratio = PerOp(large->second.append, 1000000) / PerOp(small->second.append, 10000);
    std::printf("  append at 1e6 / append at 1e4: %.2f (goal <= 2): %s\n", ratio,
                ratio <= 2 ? "met" : "NOT met");
  }
  for (const auto& [id, t] : g_results) {
    if (id.first != Engine::kOurs) continue;
    std::printf(
        "  %8lld records: walk made %lld reads (%lld KiB) over %lld index pages (%.2f per page);"
        " heap held with the index open: %lld KiB after appending, %lld KiB after the walk\n",
        static_cast<long long>(id.second), static_cast<long long>(t.walkReadCalls),
        static_cast<long long>(t.walkReadBytes / 1024), static_cast<long long>(t.indexPages),
        static_cast<double>(t.walkReadCalls) / static_cast<double>(t.indexPages),
        static_cast<long long>(t.heapAfterAppend / 1024),
        static_cast<long long>(t.heapAfterWalk / 1024));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
