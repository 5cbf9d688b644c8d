#include "program_runs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "common/program_script.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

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
    const ScriptRun run = RunScript(dir, c.script);
    const size_t done = run.transcript.find(c.done);
    OperationSyncs s{c.name, 0, 0};
    for (const size_t at : run.syncs) (at <= done ? s.at_operation : s.at_close) += 1;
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
    const ScriptRun a =
        RunScript(stored, kOpen + Repeat(form + "click 1\n", deposits) + "click 2\n");
    const ScriptRun b =
        RunScript(cancelled, kOpen + Repeat(form + "click 2\n", deposits) + "click 2\n");
    times.push_back((a.seconds - b.seconds) / deposits);
    const size_t last = a.transcript.rfind("close TRANSLIST");
    long at_close = 0;
    for (const size_t at : a.syncs) at_close += at >= last ? 1 : 0;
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
