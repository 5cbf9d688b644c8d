// bench_goals: what a user waits for, and the library beside the peer
// engine, measured in interleaved rounds (each round runs every part once)
// and printed as medians, each goal with its figure and "met" or "NOT met".
//
//   bench_goals [--rounds=N] [--dir=PATH] [--peer=PATH] [--sizes=A,B,...]
//               [--only=library,waits,desktop,deposits,start,import]
//               [--program=PATH]
//   bench_goals --make-books=N [--dir=PATH]
//
// --dir (default $TLVX_BENCH_DIR, else /var/tmp) should be on the disk the
// books would live on, not a tmpfs. --peer names the peer's hbbench (default
// $TLVX_HBBENCH, else where the peers' build-harbour.sh puts it); without it
// the library's figures are printed alone and its goals against the peer
// are skipped. --program names the tlvx whose start is measured (default:
// the one built beside this benchmark). --make-books makes the books of the
// program's measures with a fund "bench" of N rows, prints their folder and
// keeps them, for a profiler's runs of tlvx in them. The desktop part opens
// the registry with the desktop presenter in this process, on the offscreen
// platform (a build without the desktop has no such part). Build this optimised
// (-DCMAKE_BUILD_TYPE=Release).

#include <sys/vfs.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deposit/measures.h"
#include "deposit/sqlite_deposits.h"
#include "goals/desktop_opening.h"
#include "goals/import_memory.h"
#include "goals/peer.h"
#include "goals/program_books.h"
#include "goals/start_runs.h"
#include "goals/user_waits.h"
#include "platform/softc/cache_bounds.h"
#include "workload.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDeposits = 20;  // per session
constexpr int kStartRuns = 7;  // of each start, per round
constexpr int64_t kImportRows = 100000;
const int kWaitSizes[] = {10000, 100000};
const int kDepositSizes[] = {1000, 100000};

struct Options {
  int rounds = 5;
  fs::path dir;
  std::string peer;
  std::string program = TLVX_BINARY;
  std::vector<int64_t> sizes{10000, 100000, 1000000};
  std::set<std::string> only;
  int64_t makeBooks = -1;
  bool Wants(const char* part) const { return only.empty() || only.contains(part); }
};

std::optional<std::string> OptionValue(const char* arg, const char* name) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return std::nullopt;
  return std::string(arg + n + 1);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  const char* env = std::getenv("TLVX_BENCH_DIR");
  o.dir = env != nullptr && *env != '\0' ? env : "/var/tmp";
  for (int i = 1; i < argc; ++i) {
    if (auto v = OptionValue(argv[i], "--rounds")) {
      o.rounds = std::max(1, std::atoi(v->c_str()));
    } else if (auto d = OptionValue(argv[i], "--dir")) {
      o.dir = *d;
    } else if (auto p = OptionValue(argv[i], "--peer")) {
      o.peer = *p;
    } else if (auto t = OptionValue(argv[i], "--program")) {
      o.program = *t;
    } else if (auto s = OptionValue(argv[i], "--sizes")) {
      o.sizes.clear();
      for (const std::string& size : Split(*s))
        if (const long long n = std::atoll(size.c_str()); n > 0) o.sizes.push_back(n);
    } else if (auto m = OptionValue(argv[i], "--make-books")) {
      o.makeBooks = std::max(0LL, std::atoll(m->c_str()));
    } else if (auto only = OptionValue(argv[i], "--only")) {
      for (const std::string& part : Split(*only)) o.only.insert(part);
    } else {
      std::fprintf(stderr, "bench_goals: unknown option %s\n", argv[i]);
      std::exit(2);
    }
  }
  o.dir = fs::canonical(o.dir);
  return o;
}

const char* FileSystemName(const fs::path& dir) {
  struct statfs about {};
  if (statfs(dir.c_str(), &about) != 0) return "unknown";
  switch (static_cast<unsigned long>(about.f_type)) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs (syncs cost nothing here: choose a folder on a disk)";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    default:
      return "other";
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Every figure of every round, by name.
std::map<std::string, std::vector<double>> g_figures;

void Note(const std::string& name, double value) {
  g_figures[name].push_back(value);
}

std::optional<double> Figure(const std::string& name) {
  auto found = g_figures.find(name);
  if (found == g_figures.end() || found->second.empty()) return std::nullopt;
  return Median(found->second);
}

std::string Size(int64_t n) {
  const int exponent = static_cast<int>(std::lround(std::log10(static_cast<double>(n))));
  return std::pow(10.0, exponent) == static_cast<double>(n) ? "1e" + std::to_string(exponent)
                                                            : std::to_string(n);
}

int g_met = 0, g_missed = 0;

// One goal: a ratio of two figures against its most.
void Goal(const std::string& what, const std::string& a, const std::string& b, double most,
          const char* unit, double scale) {
  const std::optional<double> x = Figure(a), y = Figure(b);
  if (!x || !y || *y <= 0) {
    std::printf("  %-58s not measured\n", what.c_str());
    return;
  }
  const double ratio = *x / *y;
  const bool met = ratio <= most;
  ++(met ? g_met : g_missed);
  std::printf("  %-58s %9.2f / %9.2f %-2s = %5.2f (goal <= %.1f): %s\n", what.c_str(), *x * scale,
              *y * scale, unit, ratio, most, met ? "met" : "NOT met");
}

// --- The parts of a round ---------------------------------------------------

void LibraryRound(const Options& o, const std::optional<std::string>& peer) {
  for (int64_t n : o.sizes) {
    const std::string at = Size(n);
    const fs::path dir = bench::FreshFolder(o.dir, "library");
    const bench::WorkloadTimes t = bench::RunOurs(bench::MakeTransactions(n), dir);
    fs::remove_all(dir);
    if (t.walked != n || t.found != n) {
      std::fprintf(stderr, "bench_goals: the library's workload lost entries at %s\n", at.c_str());
      std::exit(1);
    }
    Note("ours append " + at, t.append.MicrosPerOp());
    Note("ours walk " + at, t.walk.MicrosPerOp());
    Note("ours seek " + at, t.seek.MicrosPerOp());
    Note("ours keyed delete " + at, t.removeWithKey.MicrosPerOp());
    Note("ours flag delete " + at, t.removeFlagOnly.MicrosPerOp());
    Note("ours heap " + at, static_cast<double>(t.heapHeld));
    if (!peer) continue;
    if (const auto p = bench::RunPeer(*peer, n, o.dir)) {
      Note("peer append " + at, p->append);
      Note("peer walk " + at, p->walk);
      Note("peer seek " + at, p->seek);
      Note("peer delete " + at, p->remove);
    }
  }
}

void WaitsRound(const std::map<int, fs::path>& books) {
  for (int n : kWaitSizes) {
    const bench::WaitTimes t = bench::MeasureWaits(books.at(n), books.at(0), n);
    const std::string at = Size(n);
    Note("raw walk " + at, t.rawWalk);
    Note("raw walk of the books " + at, t.rawWalkOfBooks);
    Note("registry open " + at, t.open);
    Note("registry report " + at, t.report);
    Note("check " + at, t.check);
    Note("export " + at, t.exported);
  }
}

// The registry opened on the desktop, less its opening on the books of none
// (each the median of a few runs, taken in turns: a run's own work around
// the registry varies by some milliseconds); the raw walk beside it is the
// one of the waits (measured here when they are not).
void DesktopRound(const Options& o, const std::map<int, fs::path>& books) {
#ifdef TLVX_HAVE_QT
  constexpr int kRuns = 3;
  for (int n : kWaitSizes) {
    const std::string at = Size(n);
    if (!o.Wants("waits")) Note("raw walk " + at, bench::RawRegistryWalk(books.at(n), n));
    std::vector<double> open, none;
    for (int run = 0; run < kRuns; ++run) {
      const std::optional<double> a = bench::DesktopOpenSeconds(books.at(n), n);
      const std::optional<double> b = bench::DesktopOpenSeconds(books.at(0), 0);
      if (!a || !b) {
        std::fprintf(stderr, "bench_goals: the desktop did not show the registry of %s rows\n",
                     at.c_str());
        std::exit(1);
      }
      open.push_back(*a);
      none.push_back(*b);
    }
    Note("desktop registry open " + at, Median(open) - Median(none));
  }
#else
  (void)o;
  (void)books;
#endif
}

void DepositsRound(const Options& o, const std::map<int, fs::path>& books) {
  for (int n : kDepositSizes)
    Note("deposit " + Size(n), bench::DepositSeconds(books.at(n), o.dir, n, kDeposits));
  Note("sqlite deposit 1e3", bench::SqliteDeposits(o.dir, kDeposits, 1, 1000).seconds_per_change);
}

void StartRound(const Options& o, const std::map<int, fs::path>& books) {
  const bench::StartTimes t = bench::MeasureStart(o.program, books.at(0), kStartRuns);
  Note("start version", t.version);
  Note("start replay", t.replay);
  if (t.desktop) Note("start desktop", *t.desktop);
}

void ImportRound(const Options& o) {
  const bench::ImportMemory m = bench::MeasureImportMemory(o.dir, kImportRows);
  Note("import csv", static_cast<double>(m.csvBytes));
  Note("import memory", static_cast<double>(m.peakBytes));
}

// --- The report ---------------------------------------------------------------

void PrintLibrary(const Options& o, bool withPeer) {
  std::printf("\nthe library, microseconds per operation (ours / peer):\n");
  std::printf("  %-10s %-18s %-18s %-18s %-22s %-20s %s\n", "N", "append", "walk step", "seek",
              "delete (flag + key)", "delete (flag only)", "heap held");
  for (int64_t n : o.sizes) {
    const std::string at = Size(n);
    auto pair = [&](const std::string& ours, const std::string& peer) {
      char text[48];
      const double a = Figure("ours " + ours + " " + at).value_or(0);
      if (const auto b = Figure("peer " + peer + " " + at)) {
        std::snprintf(text, sizeof text, "%.2f / %.2f", a, *b);
      } else {
        std::snprintf(text, sizeof text, "%.2f", a);
      }
      return std::string(text);
    };
    std::printf("  %-10s %-18s %-18s %-18s %-22s %-20s %.0f KiB\n", at.c_str(),
                pair("append", "append").c_str(), pair("walk", "walk").c_str(),
                pair("seek", "seek").c_str(), pair("keyed delete", "delete").c_str(),
                pair("flag delete", "delete").c_str(),
                Figure("ours heap " + at).value_or(0) / 1024);
  }
  std::printf("\ngoals of the library:\n");
  if (!withPeer) {
    std::printf(
        "  the peer is absent (name its hbbench with --peer=PATH or TLVX_HBBENCH; the peers'\n"
        "  build-harbour.sh builds it): the goals against it are skipped\n");
  }
  for (int64_t n : o.sizes) {
    if (!withPeer) break;
    const std::string at = Size(n);
    Goal("append at " + at + ", ours / peer", "ours append " + at, "peer append " + at, 1.0, "us",
         1);
    Goal("walk step at " + at + ", ours / peer", "ours walk " + at, "peer walk " + at, 1.0, "us",
         1);
    Goal("seek at " + at + ", ours / peer", "ours seek " + at, "peer seek " + at, 1.0, "us", 1);
    Goal("delete with its key at " + at + " / peer's delete", "ours keyed delete " + at,
         "peer delete " + at, 2.0, "us", 1);
    Goal("flag-only delete at " + at + " / peer's delete", "ours flag delete " + at,
         "peer delete " + at, 1.0, "us", 1);
  }
  const bool ends = std::count(o.sizes.begin(), o.sizes.end(), 10000) > 0 &&
                    std::count(o.sizes.begin(), o.sizes.end(), 1000000) > 0;
  if (ends) {
    Goal("seek at 1e6 / at 1e4", "ours seek 1e6", "ours seek 1e4", 1.5, "us", 1);
    Goal("delete with its key at 1e6 / at 1e4", "ours keyed delete 1e6", "ours keyed delete 1e4",
         1.5, "us", 1);
  }
  const double bound = static_cast<double>(softc::kMostCachedBytes);
  for (int64_t n : o.sizes) {
    const std::string at = Size(n);
    const double held = Figure("ours heap " + at).value_or(0);
    const bool met = held <= bound;
    ++(met ? g_met : g_missed);
    std::printf("  %-58s %9.0f KiB (bound %.0f KiB): %s\n",
                ("heap held by an open table and index at " + at).c_str(), held / 1024,
                bound / 1024, met ? "met" : "NOT met");
  }
}

void PrintWaits() {
  for (int n : kWaitSizes) {
    const std::string at = Size(n);
    Goal("registry open at " + at + " / the raw walk", "registry open " + at, "raw walk " + at, 1.2,
         "ms", 1e3);
  }
  for (int n : kWaitSizes) {
    const std::string at = Size(n);
    Goal("registry report at " + at + " / the registry's opening", "registry report " + at,
         "registry open " + at, 1.5, "ms", 1e3);
  }
  // The whole-book passes read the NAV history as well as the registry.
  Goal("tlvx --check at 1e5 / the raw walk of the books", "check 1e5", "raw walk of the books 1e5",
       1.5, "ms", 1e3);
  Goal("tlvx --export at 1e5 / the raw walk of the books", "export 1e5",
       "raw walk of the books 1e5", 1.5, "ms", 1e3);
}

void PrintDesktop() {
#ifdef TLVX_HAVE_QT
  for (int n : kWaitSizes) {
    const std::string at = Size(n);
    Goal("registry open on the desktop at " + at + " / the raw walk", "desktop registry open " + at,
         "raw walk " + at, 1.2, "ms", 1e3);
  }
#else
  std::printf("  the registry on the desktop: not measured (built without the desktop)\n");
#endif
}

void PrintDeposits() {
  Goal("one more deposit at 1e5 rows / at 1e3", "deposit 1e5", "deposit 1e3", 2.0, "ms", 1e3);
  Goal("a durable deposit at 1e3 / SQLite WAL FULL", "deposit 1e3", "sqlite deposit 1e3", 1.5, "ms",
       1e3);
}

void PrintStart() {
  Goal("start to the main window shown / tlvx --version", "start desktop", "start version", 2.0,
       "ms", 1e3);
  Goal("start to the first replay line / tlvx --version", "start replay", "start version", 2.0,
       "ms", 1e3);
}

void PrintImport() {
  Goal("import memory of 1e5 rows / the CSV's size", "import memory", "import csv", 8.0, "MB",
       1e-6);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  if (o.makeBooks >= 0) {
    std::printf("%s\n", bench::MakeBooks(o.dir, o.makeBooks).c_str());
    return 0;
  }
  const std::optional<std::string> peer =
      o.Wants("library") ? bench::FindPeer(o.peer) : std::nullopt;
  std::printf("bench_goals: files in %s (%s), medians of %d interleaved rounds\n", o.dir.c_str(),
              FileSystemName(o.dir), o.rounds);
  if (o.Wants("library")) std::printf("the peer: %s\n", peer ? peer->c_str() : "absent");
  std::fflush(stdout);

  // The books of the program's measures, made once.
  std::map<int, fs::path> books;
  const bool waits = o.Wants("waits") || o.Wants("desktop");
  if (waits || o.Wants("deposits") || o.Wants("start")) {
    books[0] = bench::MakeBooks(o.dir, 0);
    for (int n : kWaitSizes)
      if (waits) books[n] = bench::MakeBooks(o.dir, n);
    for (int n : kDepositSizes)
      if (o.Wants("deposits") && !books.contains(n)) books[n] = bench::MakeBooks(o.dir, n);
  }
  for (int round = 1; round <= o.rounds; ++round) {
    std::fprintf(stderr, "bench_goals: round %d of %d\n", round, o.rounds);
    if (o.Wants("library")) LibraryRound(o, peer);
    if (o.Wants("waits")) WaitsRound(books);
    if (o.Wants("desktop")) DesktopRound(o, books);
    if (o.Wants("deposits")) DepositsRound(o, books);
    if (o.Wants("start")) StartRound(o, books);
    if (o.Wants("import")) ImportRound(o);
  }
  for (const auto& [n, dir] : books) fs::remove_all(dir);

  if (o.Wants("library")) PrintLibrary(o, peer.has_value());
  if (waits || o.Wants("deposits") || o.Wants("start") || o.Wants("import"))
    std::printf("\ngoals of what a user waits for:\n");
  if (o.Wants("deposits")) PrintDeposits();
  if (o.Wants("waits")) PrintWaits();
  if (o.Wants("desktop")) PrintDesktop();
  if (o.Wants("start")) PrintStart();
  if (o.Wants("import")) PrintImport();
  std::printf("\n%d goals met, %d not met\n", g_met, g_missed);
  return 0;
}
