#include "goals/import_memory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "data/fund_files.h"
#include "data/globals.h"
#include "deposit/measures.h"
#include "exchange/fund_import.h"
#include "platform/softc/softc.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// rows (date, NAV) pairs: the dates go round the years the books hold, the
// NAV climbs by a cent a day, so that a day met again has the NAV it had
// (an import keeps such a repeat, and refuses a day given two NAVs).
void WriteNavFile(const fs::path& file, int64_t rows) {
  std::ofstream out(file, std::ios::binary);
  out << "Date,NAV\r\n";
  int year = 1950, month = 1, day = 1;
  int64_t nth = 0;  // of the day in the round
  for (int64_t i = 0; i < rows; ++i) {
    char row[48];
    std::snprintf(row, sizeof row, "%04d-%02d-%02d,%lld.%02lld\r\n", year, month, day,
                  static_cast<long long>(1 + nth / 100), static_cast<long long>(nth % 100));
    out << row;
    ++nth;
    if (++day > 28) {
      day = 1;
      if (++month > 12) {
        month = 1;
        if (++year > 2049) {
          year = 1950;
          nth = 0;
        }
      }
    }
  }
}

// In a child: new books with one fund, and the file imported into it.
[[noreturn]] void ImportInChild(const fs::path& dir) {
  fs::current_path(dir);
  SCDINIT(20, 0);
  const bool ready = SCDJOPEN("TALLIVEX.JNL") == SC_SUCCESS && CreateMasterPair() == SC_SUCCESS &&
                     OpenMasterPair() && CreateFundFiles("!bench") &&
                     AppendMasterRecord("!bench.dbf") == SC_SUCCESS;
  const ImportOutcome outcome =
      ready
          ? RunImport(ImportRequest{(dir / "navs.csv").string(), (dir / "!bench.dbf").string(), {}})
          : ImportOutcome{};
  CloseMasterPair();
  SCDTERM();
  std::_Exit(outcome.stored ? 0 : 1);
}

// The child's peak resident memory in bytes, or -1.
int64_t PeakOfImport(const fs::path& parent, int64_t rows, int64_t* csvBytes) {
  const fs::path dir = FreshFolder(parent, "import");
  WriteNavFile(dir / "navs.csv", rows);
  *csvBytes = static_cast<int64_t>(fs::file_size(dir / "navs.csv"));
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) ImportInChild(dir);
  int status = 0;
  rusage usage{};
  const bool ok = pid > 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0;
  fs::remove_all(dir);
  return ok ? static_cast<int64_t>(usage.ru_maxrss) * 1024 : -1;
}

}  // namespace

ImportMemory MeasureImportMemory(const fs::path& parent, int64_t rows) {
  ImportMemory m;
  int64_t smallBytes = 0;
  const int64_t small = PeakOfImport(parent, 10, &smallBytes);
  const int64_t large = PeakOfImport(parent, rows, &m.csvBytes);
  if (small < 0 || large < 0) {
    std::fprintf(stderr, "bench: an import failed\n");
    std::exit(1);
  }
  m.peakBytes = large - small;
  return m;
}

}  // namespace bench
