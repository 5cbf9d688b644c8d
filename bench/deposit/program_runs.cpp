#include "program_runs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/clock/clock.h"
#include "platform/file_calls/fault_hooks.h"
#include "platform/script/replay.h"
#include "platform/win/resources.h"
#include "platform/win/winmain.h"

// The program's entry routine and resources, named so that the linker takes
// them from the program's library before it reaches the platform's.
int (*tlvx_bench_program_entry)(HINSTANCE, HINSTANCE, LPSTR, int) = &WinMain;
const platform::ResourceSet& (*tlvx_bench_program_resources)() = &ProgramResources;

namespace bench {
namespace {

namespace fs = std::filesystem;

struct Sync {
  size_t at;  // the transcript's length when it was made
};

struct Run {
  std::string transcript;
  std::vector<Sync> syncs;
  double seconds = 0;
};

// The script in dir, with today fixed and every sync noted.
Run RunScript(const fs::path& dir, const std::string& script) {
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  ::setenv("TALLIVEX_WININI", (dir / "win.ini").c_str(), 1);
  platform::SetTodayOverride(platform::CivilDate{2026, 12, 22});
  std::istringstream in(script);
  std::ostringstream out;
  Run run;
  file_calls::RecordFileCalls([&](const file_calls::FileCall& call) {
    if (call.kind == file_calls::FileCallKind::kSync ||
        call.kind == file_calls::FileCallKind::kSyncFolder)
      run.syncs.push_back({out.str().size()});
  });
  const double start = Seconds();
  const int status = platform::RunReplay(in, out);
  run.seconds = Seconds() - start;
  file_calls::RecordFileCalls({});
  platform::SetTodayOverride(std::nullopt);
  fs::current_path(before);
  run.transcript = out.str();
  if (status != 0) {
    std::fprintf(stderr, "bench_deposit: a run failed:\n%s", run.transcript.c_str());
    std::exit(1);
  }
  return run;
}

const std::string kSetUp =
    "menu 102\ntype 101 \"abc\"\nclick 1\nmenu 101\nfile \"!abc.dbf\"\n"
    "click 203\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\n"
    "click 203\ntype 702 \"50\"\ntype 703 \"9\"\nclick 1\nclick 2\n";
const std::string kOpen = "menu 101\nfile \"!abc.dbf\"\n";

// Books with a fund of two deposits, made through the program.
fs::path Books(const fs::path& folder) {
  const fs::path dir = FreshFolder(folder, "books");
  RunScript(dir, kSetUp);
  return dir;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

}  // namespace

std::vector<OperationSyncs> ProgramOperationSyncs(const fs::path& folder) {
  struct Case {
    const char* name;
    std::string script;
    const char* done;  // the transcript line that says it is done
  };
  const Case cases[] = {
      {"new fund", "menu 102\ntype 101 \"new\"\nclick 1\n", "close NEWFUND"},
      {"deposit", kOpen + "click 203\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\nclick 2\n",
       "close TRANSFORM"},
      {"edit a date", kOpen + "click 608\nset 701 \"12/01/26\"\nclick 1\nclick 2\n",
       "close TRANSFORM"},
      {"delete a transaction", kOpen + "click 202\nanswer yes\nanswer ok\nclick 2\n",
       "message \"If the transaction"},
      {"NAV entry", "menu 103\nclick 204\ntype 501 \"9\"\nclick 1\nclick 2\n", "close NEWNAV"},
      {"delete a fund", "menu 103\nclick 202\nanswer yes\nclick 2\n", "close FUNDLIST"},
  };
  std::vector<OperationSyncs> result;
  for (const Case& c : cases) {
    const fs::path dir = Books(folder);
    const Run run = RunScript(dir, c.script);
    const size_t done = run.transcript.find(c.done);
    OperationSyncs s{c.name, 0, 0};
    for (const Sync& sync : run.syncs) (sync.at <= done ? s.at_operation : s.at_close) += 1;
    result.push_back(s);
    fs::remove_all(dir);
  }
  return result;
}

Measure ProgramDeposits(const fs::path& folder, int deposits, int rounds) {
  const std::string form = "click 203\ntype 702 \"100\"\ntype 703 \"8\"\n";
  std::vector<double> times;
  Measure m;
  for (int round = 0; round < rounds; ++round) {
    const fs::path stored = Books(folder), cancelled = Books(folder);
    const Run a = RunScript(stored, kOpen + Repeat(form + "click 1\n", deposits) + "click 2\n");
    const Run b = RunScript(cancelled, kOpen + Repeat(form + "click 2\n", deposits) + "click 2\n");
    times.push_back((a.seconds - b.seconds) / deposits);
    const size_t last = a.transcript.rfind("close TRANSLIST");
    long at_close = 0;
    for (const Sync& sync : a.syncs) at_close += sync.at >= last ? 1 : 0;
    m.syncs_per_change =
        static_cast<double>(static_cast<long>(a.syncs.size()) - at_close) / deposits;
    m.syncs_at_close = at_close;
    fs::remove_all(stored);
    fs::remove_all(cancelled);
  }
  std::sort(times.begin(), times.end());
  m.seconds_per_change = times[times.size() / 2];
  return m;
}

}  // namespace bench
