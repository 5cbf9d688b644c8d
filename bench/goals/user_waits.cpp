#include "goals/user_waits.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/program_script.h"
#include "deposit/measures.h"
#include "goals/program_books.h"
#include "platform/script/console_run.h"
#include "platform/softc/softc.h"
#include "workload.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The NAV history's walk: every entry's date and NAV read, as the registry's
// walk reads every field of its rows.
int64_t WalkNavHistory(int16_t dbf, int16_t ntx) {
  int64_t walked = 0;
  char key[16] = {};
  int32_t record = 0;
  if (SCDCKTOP(ntx, key, &record) != SC_SUCCESS) return 0;
  do {
    SCDDRGET(dbf, record);
    char date[16];
    double nav = 0;
    SCDDFGET(dbf, 0, date);
    SCDDFGET(dbf, 1, &nav);
    ++walked;
  } while (SCDCKNEXT(ntx, key, &record) == SC_SUCCESS);
  return walked;
}

// The library's walk of a table through its index, in seconds.
double RawWalk(const fs::path& books, const char* table, const char* index, int rows,
               int64_t (*walk)(int16_t, int16_t)) {
  SCDINIT(20, 0);
  int16_t dbf = -1, ntx = -1;
  SCDDOPENX(&dbf, (books / table).c_str(), 0);
  SCDCOPENX(&ntx, (books / index).c_str(), 0);
  const double start = Seconds();
  const int64_t walked = walk(dbf, ntx);
  const double seconds = Seconds() - start;
  SCDTERM();
  if (walked != rows) {
    std::fprintf(stderr, "bench: the raw walk of %s met %lld of %d rows\n", table,
                 static_cast<long long>(walked), rows);
    std::exit(1);
  }
  return seconds;
}

std::string ExpectRows(int rows) {
  return "expect rows 601 " + std::to_string(rows) + "\nclick 2\n";
}

std::string OpenAndClose(int rows) {
  return "menu 101\nfile \"!bench.dbf\"\nexpect dialog TRANSLIST\n" + ExpectRows(rows);
}

// The registry report on the JOURNAL printer, into report.jnl of the books
// (WIN.INI reads the entry with room for 79 characters: a plain name).
double Report(const fs::path& books) {
  {
    std::ofstream ini(books / "win.ini", std::ios::trunc);
    ini << "[windows]\ndevice=Bench,JOURNAL,report.jnl\n";
  }
  const ScriptRun run = RunScript(books, "menu 106\nfile \"!bench.dbf\"\nanswer yes\n");
  fs::remove(books / "report.jnl");
  fs::remove(books / "win.ini");
  return run.seconds;
}

// A command of the command line, run as tlvx runs it.
double Command(const fs::path& books, const std::string& line) {
  const fs::path home = fs::current_path();
  fs::current_path(books);
  std::ostringstream out, err;
  const double start = Seconds();
  const int status = platform::RunCommandLine(line, out, err);
  const double seconds = Seconds() - start;
  fs::current_path(home);
  if (status != 0) {
    std::fprintf(stderr, "bench: %s failed in %s:\n%s%s", line.c_str(), books.c_str(),
                 out.str().c_str(), err.str().c_str());
    std::exit(1);
  }
  return seconds;
}

double Export(const fs::path& books) {
  const fs::path to = books / "export";
  fs::remove_all(to);
  const double seconds = Command(books, "--export " + to.string());
  fs::remove_all(to);
  return seconds;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

}  // namespace

double RawRegistryWalk(const fs::path& books, int rows) {
  return RawWalk(books, "!bench.dbf", "!bench.ntx", rows, WalkReadingFields);
}

WaitTimes MeasureWaits(const fs::path& books, const fs::path& none, int rows) {
  WaitTimes t;
  t.rawWalk = RawRegistryWalk(books, rows);
  t.rawWalkOfBooks = t.rawWalk + RawWalk(books, "!bench.nav", "!bench.nax", rows, WalkNavHistory);
  t.open = RunScript(books, OpenAndClose(rows)).seconds - RunScript(none, OpenAndClose(0)).seconds;
  t.report = Report(books) - Report(none);
  t.check = Command(books, "--check") - Command(none, "--check");
  t.exported = Export(books) - Export(none);
  return t;
}

double DepositSeconds(const fs::path& books, const fs::path& parent, int rows, int deposits) {
  const std::string deposit =
      "click 203\nexpect dialog TRANSFORM\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\n";
  const std::string open = "menu 101\nfile \"!bench.dbf\"\n";
  // Both sessions store, so that both end with the same checkpoint of
  // the changed files.
  const fs::path a = CopyBooks(books, parent), b = CopyBooks(books, parent);
  const ScriptRun many =
      RunScript(a, open + Repeat(deposit, deposits + 1) + ExpectRows(rows + deposits + 1));
  const ScriptRun one = RunScript(b, open + deposit + ExpectRows(rows + 1));
  fs::remove_all(a);
  fs::remove_all(b);
  return (many.seconds - one.seconds) / deposits;
}

}  // namespace bench
