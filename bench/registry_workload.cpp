// The program's registry opened over a fund of N transactions, through the
// script presenter in this process, against the raw walk of the same files.

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/program_script.h"
#include "platform/softc/softc.h"
#include "platform/win/quoted_text.h"
#include "workload.h"

namespace bench {
namespace {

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
  RunScript(dir, NewFund("bench") + NewFund("empty"));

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
    RunScript(dir, OpenAndClose(dir, "!empty.dbf", 0));
  }
  {
    PhaseTimer timer(&times.open, n);
    RunScript(dir, OpenAndClose(dir, "!bench.dbf", rows.size()));
  }
  times.open.seconds -= none.seconds;
  times.open.reads -= none.reads;
  times.open.writes -= none.writes;
  return times;
}

}  // namespace bench
