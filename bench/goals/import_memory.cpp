#include "goals/import_memory.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "common/nav_file.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "deposit/measures.h"
#include "exchange/fund_import.h"
#include "platform/softc/softc.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The resident bytes of this process now.
int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

// The most resident bytes of this process's memory since StartPeak (its
// high-water mark; the peak getrusage tells a child may be its parent's).
int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  }
  return -1;
}

// The heap the parent freed goes back to the system, so that the import's
// memory is memory it makes resident; the high-water mark starts anew.
void StartPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The option by which this benchmark runs as the importing child.
constexpr char kChildOption[] = "--import-child=";

// What the child's resident memory grew by at its peak, in bytes, or -1.
int64_t PeakOfImport(const fs::path& parent, int64_t rows, int64_t* csvBytes) {
  const fs::path dir = FreshFolder(parent, "import");
  WriteNavFile(dir / "navs.csv", rows);
  *csvBytes = static_cast<int64_t>(fs::file_size(dir / "navs.csv"));
  int report[2];
  if (::pipe(report) != 0) return -1;
  std::fflush(nullptr);
  // The child is this program started anew, not a fork: a fork starts with
  // its parent's heap, which after the other parts of a run made the
  // import's growth differ by up to 8 MB with what those parts had done.
  const std::string option = kChildOption + std::to_string(report[1]) + "," + dir.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    ::execl("/proc/self/exe", "bench_goals", option.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(report[1]);
  int64_t grown = -1;
  const bool read = ::read(report[0], &grown, sizeof grown) == static_cast<ssize_t>(sizeof grown);
  ::close(report[0]);
  int status = 0;
  const bool ok = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0 && read;
  fs::remove_all(dir);
  return ok ? grown : -1;
}

}  // namespace

bool IsImportChild(int argc, char** argv) {
  return argc == 2 && std::strncmp(argv[1], kChildOption, sizeof kChildOption - 1) == 0;
}

// New books with one fund, the file imported into it; what the resident
// memory grew by at its peak goes to the pipe named in the option.
int ImportChildMain(char** argv) {
  const char* arg = argv[1] + sizeof kChildOption - 1;
  char* rest = nullptr;
  const int report = static_cast<int>(std::strtol(arg, &rest, 10));
  if (rest == nullptr || *rest != ',') return 1;
  const fs::path dir = rest + 1;
  StartPeak();
  const int64_t start = ResidentBytes();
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
  const int64_t peak = PeakResidentBytes();
  const int64_t grown = peak < 0 ? -1 : peak - start;
  const bool told = ::write(report, &grown, sizeof grown) == static_cast<ssize_t>(sizeof grown);
  return outcome.stored && told && grown >= 0 ? 0 : 1;
}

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
