// bench_deposit: how many syncs each user operation costs and how long a
// deposit takes on this machine's disk, side by side with SQLite making
// the same change with synchronous=FULL in WAL mode.
//
//   bench_deposit [--dir FOLDER] [--deposits N] [--rounds R]
//                 [--only syncs|program|library|sqlite|bulk]
//
// FOLDER (default $TLVX_BENCH_DIR, else /var/tmp) should be on the disk the
// books would live on, not a tmpfs, where a sync costs nothing. --only runs
// one part, for counting the system's sync calls with strace -f -c.

#include <sqlite3.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "library_deposits.h"
#include "program_runs.h"
#include "sqlite_deposits.h"

namespace {

namespace fs = std::filesystem;

const char* FileSystemName(const fs::path& dir) {
  struct statfs about {};
  if (statfs(dir.c_str(), &about) != 0) return "unknown";
  switch (static_cast<unsigned long>(about.f_type)) {
    case 0xEF53:
      return "ext4 (ext2/3/4)";
    case 0x01021994:
      return "tmpfs: syncs cost nothing here, choose a folder on a disk";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    default:
      return "other";
  }
}

// The median time of the rounds, with the syncs of the last one.
bench::Measure Median(std::vector<bench::Measure> rounds) {
  std::sort(rounds.begin(), rounds.end(), [](const auto& a, const auto& b) {
    return a.seconds_per_change < b.seconds_per_change;
  });
  return rounds[rounds.size() / 2];
}

void Row(const char* what, const bench::Measure& m) {
  std::printf("  %-58s %8.3f ms %6.2f %6ld\n", what, m.seconds_per_change * 1e3, m.syncs_per_change,
              m.syncs_at_close);
}

}  // namespace

int main(int argc, char** argv) {
  const char* env = std::getenv("TLVX_BENCH_DIR");
  fs::path folder = env != nullptr ? env : "/var/tmp";
  int deposits = 100, rounds = 3;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--dir") {
      folder = argv[i + 1];
    } else if (option == "--deposits") {
      deposits = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--rounds") {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--only") {
      only = argv[i + 1];
    } else {
      std::fprintf(stderr, "bench_deposit: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  folder = fs::canonical(folder);
  const auto wanted = [&only](const char* part) { return only.empty() || only == part; };
  std::printf("bench_deposit: in %s, file system %s; %d deposits, median of %d rounds\n\n",
              folder.c_str(), FileSystemName(folder), deposits, rounds);

  if (wanted("syncs")) {
    std::printf("Syncs of each user operation through the program:\n");
    std::printf("  %-22s %12s %10s\n", "", "until done", "at close");
    for (const bench::OperationSyncs& s : bench::ProgramOperationSyncs(folder))
      std::printf("  %-22s %12ld %10ld\n", s.name.c_str(), s.at_operation, s.at_close);
    std::printf("\n");
  }
  if (wanted("program") || wanted("library") || wanted("sqlite")) {
    std::printf(
        "A deposit: a transaction row and a NAV history row, each with its date key,\n"
        "and the fund's master row rewritten:\n");
    std::printf("  %-58s %11s %6s %6s\n", "", "time", "syncs", "close");
  }
  // The rounds take turns, so that each sees the disk as the others do.
  std::vector<bench::Measure> program, library, sqlite;
  for (int round = 0; round < rounds; ++round) {
    if (wanted("program")) program.push_back(bench::ProgramDeposits(folder, deposits, 1));
    if (wanted("library")) library.push_back(bench::LibraryDeposits(folder, deposits, 1));
    if (wanted("sqlite")) sqlite.push_back(bench::SqliteDeposits(folder, deposits, 1));
  }
  if (!program.empty())
    Row("TALLIVEX through the program (OK to the list refilled)", Median(program));
  if (!library.empty()) Row("TALLIVEX through the library (one operation)", Median(library));
  if (!sqlite.empty()) {
    const std::string name =
        std::string("SQLite ") + sqlite3_libversion() + " (WAL, synchronous=FULL, one transaction)";
    Row(name.c_str(), Median(sqlite));
  }
  if (wanted("bulk")) {
    const bench::Bulk bulk = bench::BulkDeposits(folder, deposits * 10);
    std::printf("\n%d deposits in bulk through the library, the close included:\n", bulk.deposits);
    std::printf("  %-58s %8.3f s  %6ld syncs\n", "outside any operation (synced when closed)",
                bulk.outside, bulk.outside_syncs);
    std::printf("  %-58s %8.3f s  %6ld syncs\n", "in one operation", bulk.one_operation,
                bulk.one_operation_syncs);
  }
  return 0;
}
