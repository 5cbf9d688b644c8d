// The program's registry opened over a fund of N transactions, through the
// script presenter in this process, against the raw walk of the same files.

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/script/replay.h"
#include "platform/softc/softc.h"
#include "platform/win/quoted_text.h"
#include "platform/win/resources.h"
#include "platform/win/winmain.h"
#include "workload.h"

// The program's entry routine and resources, named here so that the linker
// takes them from the program's library before it reaches the platform's,
// which calls them.
int (*tlvx_bench_program_entry)(HINSTANCE, HINSTANCE, LPSTR, int) = &WinMain;
const platform::ResourceSet& (*tlvx_bench_program_resources)() = &ProgramResources;

namespace bench {
namespace {

// Runs a script of the program in dir; exits the benchmark when the run
// failed, since its figures would mean nothing.
void Replay(const std::filesystem::path& dir, const std::string& script) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  ::setenv("TALLIVEX_WININI", (dir / "win.ini").c_str(), 1);
  std::istringstream in(script);
  std::ostringstream out;
  const int status = platform::RunReplay(in, out);
  std::filesystem::current_path(previous);
  if (status != 0 || out.str().find("expect failed") != std::string::npos) {
    std::fprintf(stderr, "registry run failed:\n%s\n", out.str().c_str());
    std::exit(1);
  }
}

std::string NewFund(const std::string& name) {
  return "menu 102\nexpect dialog NEWFUND\ntype 101 " + platform::Quoted(name) + "\nclick 1\n";
}

// Opens the fund's registry and closes it again.
std::string OpenAndClose(const std::filesystem::path& dir, const std::string& file, size_t rows) {
  return "menu 101\nfile " + platform::Quoted((dir / file).string()) +
         "\nexpect dialog TRANSLIST\nexpect rows 601 " + std::to_string(rows) + "\nclick 2\n";
}

}  // namespace

RegistryTimes RunRegistry(const std::vector<Transaction>& rows, const std::filesystem::path& dir) {
  RegistryTimes times;
  const int64_t n = static_cast<int64_t>(rows.size());
  Replay(dir, NewFund("bench") + NewFund("empty"));

  const std::string table = (dir / "!bench.dbf").string();
  const std::string index = (dir / "!bench.ntx").string();
  SCDINIT(20, 0);
  int16_t dbf = -1, ntx = -1;
  SCDDOPENX(&dbf, table.c_str(), 0);
  SCDCOPENX(&ntx, index.c_str(), 0);
  std::vector<int32_t> records;
  AppendTransactions(rows, dbf, ntx, &records);
  SCDDCLOSE(dbf);
  SCDCCLOSE(ntx);

  SCDDOPENX(&dbf, table.c_str(), 0);
  SCDCOPENX(&ntx, index.c_str(), 0);
  {
    PhaseTimer timer(&times.rawWalk, n);
    WalkReadingFields(dbf, ntx);
  }
  SCDTERM();

  // The same run on an empty fund takes out the program's start and end.
  Phase none;
  {
    PhaseTimer timer(&none, 0);
    Replay(dir, OpenAndClose(dir, "!empty.dbf", 0));
  }
  {
    PhaseTimer timer(&times.open, n);
    Replay(dir, OpenAndClose(dir, "!bench.dbf", rows.size()));
  }
  times.open.seconds -= none.seconds;
  times.open.reads -= none.reads;
  times.open.writes -= none.writes;
  return times;
}

}  // namespace bench
