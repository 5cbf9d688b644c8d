#include "common/program_script.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/clock/clock.h"
#include "platform/file_calls/fault_hooks.h"
#include "platform/script/replay.h"
#include "platform/win/resources.h"
#include "platform/win/winmain.h"
#include "workload.h"

// The program's entry routine and resources, named so that the linker takes
// them from the program's library before it reaches the platform's, which
// calls them.
int (*tlvx_bench_program_entry)(HINSTANCE, HINSTANCE, LPSTR, int) = &WinMain;
const platform::ResourceSet& (*tlvx_bench_program_resources)() = &ProgramResources;

namespace bench {

ScriptRun RunScript(const std::filesystem::path& dir, const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  ::setenv("TALLIVEX_WININI", (dir / "win.ini").c_str(), 1);
  platform::SetTodayOverride(platform::CivilDate{2026, 12, 22});
  std::istringstream in(script);
  std::ostringstream out;
  ScriptRun run;
  file_calls::RecordFileCalls([&](const file_calls::FileCall& call) {
    if (call.kind == file_calls::FileCallKind::kSync ||
        call.kind == file_calls::FileCallKind::kSyncFolder)
      run.syncs.push_back(static_cast<size_t>(out.tellp()));
  });
  const double start = Seconds();
  const int status = platform::RunReplay(in, out);
  run.seconds = Seconds() - start;
  file_calls::RecordFileCalls({});
  platform::SetTodayOverride(std::nullopt);
  fs::current_path(before);
  run.transcript = out.str();
  if (status != 0 || run.transcript.find("expect failed") != std::string::npos) {
    std::fprintf(stderr, "bench: a run of the program failed in %s:\n%s", dir.c_str(),
                 run.transcript.c_str());
    std::exit(1);
  }
  return run;
}

}  // namespace bench
