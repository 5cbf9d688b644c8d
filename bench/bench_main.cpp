// bench_softc: the database workload at 1e4, 1e5 and 1e6 records through
// our library and through SQLite, in interleaved rounds (each round runs
// every size on both engines), and the program's registry opened over 1e5
// transactions. Prints the medians of the rounds per operation beside the
// library's goals.
//
// Options (before Google Benchmark's own):
//   --rounds=N         rounds (3)
//   --sizes=A,B,...    record counts (10000,100000,1000000)
//   --registry=N       transactions of the registry run (100000; 0: none)
//   --dir=PATH         where the files are made (the system's temporary
//                      folder); it should be a real disk, not a tmpfs

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workload.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  int rounds = 3;
  std::vector<int64_t> sizes{10000, 100000, 1000000};
  int64_t registryRows = 100000;
  fs::path dir = fs::temp_directory_path();
};

enum class Engine { kOurs, kSqlite };

std::map<std::pair<Engine, int64_t>, std::vector<bench::WorkloadTimes>> g_runs;
std::vector<bench::RegistryTimes> g_registry;

fs::path FreshDirectory(const fs::path& under) {
  std::string pattern = (under / "tlvx-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(pattern.c_str());
    std::exit(1);
  }
  return pattern;
}

std::optional<std::string> OptionValue(const char* arg, const char* name) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return std::nullopt;
  return std::string(arg + n + 1);
}

// Takes this benchmark's options out of argv.
Options ParseOptions(int* argc, char** argv) {
  Options options;
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    if (auto v = OptionValue(argv[i], "--rounds")) {
      options.rounds = std::max(1, std::atoi(v->c_str()));
    } else if (auto s = OptionValue(argv[i], "--sizes")) {
      options.sizes.clear();
      for (char* p = s->data(); *p != '\0';) {
        char* end = nullptr;
        const long long size = std::strtoll(p, &end, 10);
        if (size > 0) options.sizes.push_back(size);
        p = *end == ',' ? end + 1 : end;
        if (end == p && *p != '\0') break;
      }
    } else if (auto r = OptionValue(argv[i], "--registry")) {
      options.registryRows = std::max(0LL, std::atoll(r->c_str()));
    } else if (auto d = OptionValue(argv[i], "--dir")) {
      options.dir = *d;
    } else {
      argv[kept++] = argv[i];
    }
  }
  *argc = kept;
  return options;
}

void Count(benchmark::State& state, const char* name, const bench::Phase& p) {
  state.counters[std::string(name) + "_us"] = p.MicrosPerOp();
}

void Workload(benchmark::State& state, Engine engine, int64_t count, fs::path under) {
  const auto rows = bench::MakeTransactions(count);
  for (auto _ : state) {
    const fs::path dir = FreshDirectory(under);
    const bench::WorkloadTimes t =
        engine == Engine::kOurs ? bench::RunOurs(rows, dir) : bench::RunSqlite(rows, dir);
    fs::remove_all(dir);
    state.SetIterationTime(t.append.seconds + t.walk.seconds + t.seek.seconds +
                           t.removeWithKey.seconds + t.removeFlagOnly.seconds);
    Count(state, "append", t.append);
    Count(state, "walk", t.walk);
    Count(state, "seek", t.seek);
    Count(state, "del_key", t.removeWithKey);
    Count(state, "del_flag", t.removeFlagOnly);
    if (t.walked != count || t.found != count) state.SkipWithError("entries missing");
    g_runs[{engine, count}].push_back(t);
  }
}

void Registry(benchmark::State& state, int64_t count, fs::path under) {
  const auto rows = bench::MakeTransactions(count);
  for (auto _ : state) {
    const fs::path dir = FreshDirectory(under);
    const bench::RegistryTimes t = bench::RunRegistry(rows, dir);
    fs::remove_all(dir);
    state.SetIterationTime(t.open.seconds);
    Count(state, "raw_walk", t.rawWalk);
    Count(state, "registry_row", t.open);
    g_registry.push_back(t);
  }
}

template <typename Runs, typename Value>
double Median(const Runs& runs, Value value) {
  std::vector<double> values;
  for (const auto& run : runs) values.push_back(value(run));
  std::sort(values.begin(), values.end());
  if (values.empty()) return 0;
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

using PhaseOf = const bench::Phase& (*)(const bench::WorkloadTimes&);
struct Column {
  const char* title;
  PhaseOf phase;
};
const Column kColumns[] = {
    {"append", [](const bench::WorkloadTimes& t) -> const bench::Phase& { return t.append; }},
    {"walk step", [](const bench::WorkloadTimes& t) -> const bench::Phase& { return t.walk; }},
    {"seek", [](const bench::WorkloadTimes& t) -> const bench::Phase& { return t.seek; }},
    {"delete (flag + key)",
     [](const bench::WorkloadTimes& t) -> const bench::Phase& { return t.removeWithKey; }},
    {"delete (flag only)",
     [](const bench::WorkloadTimes& t) -> const bench::Phase& { return t.removeFlagOnly; }},
};

// The goals per operation at a size: append and seek as fast as the other
// xBase engine measured, a delete with its key at most twice its flag-only
// delete, walk steps no slower than before this work. 0: none.
struct Goals {
  double append, walk, seek, removeWithKey;
};
std::optional<Goals> GoalsAt(int64_t n) {
  if (n == 10000) return Goals{0, 1.31, 0, 0};
  if (n == 100000) return Goals{8.7, 1.95, 3.0, 6.8};
  if (n == 1000000) return Goals{9.5, 1.75, 4.0, 8.0};
  return std::nullopt;
}

const char* Verdict(bool met) {
  return met ? "met" : "NOT met";
}

double OursMedian(int64_t n, PhaseOf phase, double (*of)(const bench::Phase&)) {
  return Median(g_runs[{Engine::kOurs, n}],
                [&](const bench::WorkloadTimes& t) { return of(phase(t)); });
}

double Micros(const bench::Phase& p) {
  return p.MicrosPerOp();
}

void PrintTable(const Options& options) {
  std::printf(
      "\nper operation, microseconds, medians of %d interleaved rounds:"
      " ours / sqlite (ours:sqlite); files in %s\n",
      options.rounds, options.dir.c_str());
  std::printf("| N | append | walk step | seek | delete (flag + key) | delete (flag only) |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (int64_t n : options.sizes) {
    std::printf("| %lld |", static_cast<long long>(n));
    for (const Column& c : kColumns) {
      const double ours = OursMedian(n, c.phase, Micros);
      const double lite = Median(g_runs[{Engine::kSqlite, n}], [&](const bench::WorkloadTimes& t) {
        return c.phase(t).MicrosPerOp();
      });
      std::printf(" %.2f / %.2f (%.2f) |", ours, lite, lite > 0 ? ours / lite : 0);
    }
    std::printf("\n");
    if (const auto goals = GoalsAt(n)) {
      std::printf("| goal %lld |", static_cast<long long>(n));
      for (double g : {goals->append, goals->walk, goals->seek, goals->removeWithKey}) {
        if (g > 0) {
          std::printf(" <= %.2f |", g);
        } else {
          std::printf(" - |");
        }
      }
      std::printf(" - |\n");
    }
  }

  std::printf(
      "\nprocessor time per operation, microseconds (ours, medians): in the library"
      " / in the system\n");
  std::printf("| N | append | walk step | seek | delete (flag + key) | delete (flag only) |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (int64_t n : options.sizes) {
    std::printf("| %lld |", static_cast<long long>(n));
    for (const Column& c : kColumns) {
      const double user = OursMedian(n, c.phase, [](const bench::Phase& p) {
        return p.ops > 0 ? p.userSeconds / static_cast<double>(p.ops) * 1e6 : 0;
      });
      const double system = OursMedian(n, c.phase, [](const bench::Phase& p) {
        return p.ops > 0 ? p.systemSeconds / static_cast<double>(p.ops) * 1e6 : 0;
      });
      std::printf(" %.2f / %.2f |", user, system);
    }
    std::printf("\n");
  }

  std::printf("\nsystem calls per operation (ours, medians): pread / pwrite\n");
  std::printf("| N | append | walk step | seek | delete (flag + key) | delete (flag only) |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (int64_t n : options.sizes) {
    std::printf("| %lld |", static_cast<long long>(n));
    for (const Column& c : kColumns) {
      const double reads = OursMedian(n, c.phase, [](const bench::Phase& p) {
        return p.ops > 0 ? static_cast<double>(p.reads) / static_cast<double>(p.ops) : 0;
      });
      const double writes = OursMedian(n, c.phase, [](const bench::Phase& p) {
        return p.ops > 0 ? static_cast<double>(p.writes) / static_cast<double>(p.ops) : 0;
      });
      std::printf(" %.2f / %.2f |", reads, writes);
    }
    std::printf("\n");
  }
}

void PrintGoals(const Options& options) {
  std::printf("\ngoals of our library\n");
  for (int64_t n : options.sizes) {
    const auto goals = GoalsAt(n);
    if (!goals) continue;
    const double got[] = {
        OursMedian(n, kColumns[0].phase, Micros), OursMedian(n, kColumns[1].phase, Micros),
        OursMedian(n, kColumns[2].phase, Micros), OursMedian(n, kColumns[3].phase, Micros)};
    const double want[] = {goals->append, goals->walk, goals->seek, goals->removeWithKey};
    for (int i = 0; i < 4; ++i) {
      if (want[i] <= 0) continue;
      std::printf("  %-20s at %8lld: %6.2f us (goal <= %.2f): %s\n", kColumns[i].title,
                  static_cast<long long>(n), got[i], want[i], Verdict(got[i] <= want[i]));
    }
  }
  const bool small = std::count(options.sizes.begin(), options.sizes.end(), 10000) > 0;
  const bool large = std::count(options.sizes.begin(), options.sizes.end(), 1000000) > 0;
  if (small && large) {
    for (const Column& c : kColumns) {
      const double ratio =
          OursMedian(1000000, c.phase, Micros) / OursMedian(10000, c.phase, Micros);
      std::printf("  %-20s at 1e6 / at 1e4: %.2f (goal <= 1.5): %s\n", c.title, ratio,
                  Verdict(ratio <= 1.5));
    }
  }
  for (int64_t n : options.sizes) {
    const double held = Median(g_runs[{Engine::kOurs, n}], [](const bench::WorkloadTimes& t) {
      return static_cast<double>(t.heapHeld);
    });
    std::printf(
        "  heap held by the open table and index at %8lld after the walk and the"
        " seeks: %.0f KiB\n",
        static_cast<long long>(n), held / 1024);
  }
  if (!g_registry.empty()) {
    const double walk =
        Median(g_registry, [](const bench::RegistryTimes& t) { return t.rawWalk.MicrosPerOp(); });
    const double row =
        Median(g_registry, [](const bench::RegistryTimes& t) { return t.open.MicrosPerOp(); });
    std::printf(
        "  registry open of %lld rows: %.2f us a row against %.2f us a step of the raw"
        " walk: %.2f (goal <= 1.5): %s\n",
        static_cast<long long>(options.registryRows), row, walk, row / walk,
        Verdict(row / walk <= 1.5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(&argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (int round = 1; round <= options.rounds; ++round) {
    for (int64_t n : options.sizes) {
      for (Engine e : {Engine::kOurs, Engine::kSqlite}) {
        const std::string name = std::string(e == Engine::kOurs ? "ours" : "sqlite") + "/" +
                                 std::to_string(n) + "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(name.c_str(), Workload, e, n, options.dir)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
    if (options.registryRows > 0) {
      const std::string name =
          "registry/" + std::to_string(options.registryRows) + "/round:" + std::to_string(round);
      benchmark::RegisterBenchmark(name.c_str(), Registry, options.registryRows, options.dir)
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable(options);
  PrintGoals(options);
  return 0;
}
