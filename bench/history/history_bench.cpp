// bench_history: a user operation with its history entry (a 300-byte change
// of one file, its entry written and trimmed as the program does, the
// commit), and the Edit menu's reading of what Undo and Redo would take,
// after histories of 100 to 100,000 operations (the file written once per
// length, its trimming not yet due) in a fresh folder (TLVX_BENCH_DIR, else
// the system's temporary folder). The goal: the times do not grow with the
// history; the counter history_bytes shows the file's length.
//
//   bench_history --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "history/history_log.h"
#include "history/history_step.h"
#include "history/operation_record.h"
#include "platform/softc/file_changes.h"
#include "platform/softc/softc.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDirectory() {
  const char* base = std::getenv("TLVX_BENCH_DIR");
  const fs::path parent = base != nullptr ? fs::path(base) : fs::temp_directory_path();
  std::string pattern = (parent / "tlvx-history-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void Must(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_history: %s failed\n", what);
    std::exit(1);
  }
}

// A history of `operations` entries, each a change of 300 bytes of
// BOOK.DAT, the last one's trimming already done.
std::string HistoryOf(int64_t operations) {
  history::HistoryHeader header;
  header.checked = static_cast<uint32_t>(operations);
  std::string bytes = history::EncodeHistoryHeader(header);
  history::HistoryEntry entry;
  entry.date = "2026-12-22";
  entry.what = "Deposit of 12/22/26 in !abc.dbf";
  entry.file = "!abc.dbf";
  softc::FileChange change{"BOOK.DAT", {true, 4096}, {true, 4096}, {}};
  for (int64_t n = 1; n <= operations; ++n) {
    change.ranges = {
        {static_cast<uint64_t>(n % 4096), std::string(150, 'a'), std::string(150, 'b')}};
    entry.changes = {change};
    entry.number = static_cast<uint32_t>(n);
    entry.below = n == 1 ? history::kNoPlace : entry.place;
    entry.place = history::PlaceOf(header, bytes.size());
    entry.after = {entry.number, entry.place, history::kNoPlace};
    bytes += history::EncodeHistoryEntry(entry);
  }
  return bytes;
}

struct Books {
  explicit Books(int64_t operations) : dir(FreshDirectory()) {
    fs::current_path(dir);
    const std::string history = HistoryOf(operations);
    FILE* out = std::fopen(history::kHistoryLog, "wb");
    Must(out != nullptr && std::fwrite(history.data(), 1, history.size(), out) == history.size() &&
             std::fclose(out) == 0,
         "the history");
    SCDINIT(20, 0);
    Must(SCDJOPEN("TALLIVEX.JNL") == SC_SUCCESS, "the journal");
    Must(SCDJBEGIN() == SC_SUCCESS &&
             softc::WriteFileRange("BOOK.DAT", 0, std::string(4096, 'x')) == SC_SUCCESS &&
             SCDJCOMMIT() == SC_SUCCESS,
         "the book file");
  }
  ~Books() {
    SCDJCLOSE();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
  }
  fs::path dir;
};

void Operation(benchmark::State& state) {
  Books books(state.range(0));
  uint64_t n = 0;
  for (auto _ : state) {
    ++n;
    Must(SCDJBEGIN() == SC_SUCCESS &&
             softc::WriteFileRange("BOOK.DAT", (n * 300) % 3796,
                                   std::string(300, char('a' + n % 26))) == SC_SUCCESS &&
             history::RecordOperation("Deposit of 12/22/26 in !abc.dbf", "!abc.dbf") &&
             SCDJCOMMIT() == SC_SUCCESS,
         "an operation");
  }
  uint64_t size = 0;
  softc::FileSizeOf(history::kHistoryLog, &size);
  state.counters["history_bytes"] = static_cast<double>(size);
}

void EditMenuItems(benchmark::State& state) {
  Books books(state.range(0));
  for (auto _ : state) {
    const history::NextSteps next = history::ReadNextSteps();
    Must(next.readable && next.canUndo, "the next step");
    benchmark::DoNotOptimize(next.undo.what);
  }
}

// Few iterations of the operation: each adds to the history, which must
// stay short of its next trimming (1,000 operations on).
BENCHMARK(Operation)->RangeMultiplier(10)->Range(100, 100000)->Iterations(200);
BENCHMARK(EditMenuItems)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace

BENCHMARK_MAIN();
