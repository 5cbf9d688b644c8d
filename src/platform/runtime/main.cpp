// The run-time start-up: picks the presenter, then runs the program's
// WinMain and turns its result into the process's exit status.
//   tlvx                      the desktop program
//   tlvx --replay SCRIPT      headless, from a script ("-" reads standard input)
//   tlvx --data-dir DIR ...   work in DIR (where the data files are)
//   tlvx --export DIR         the books as CSV files into the folder DIR, no window

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/runtime/desktop.h"
#include "platform/script/console_run.h"
#include "platform/script/replay.h"
#include "platform/win/resources.h"
#include "platform/win/winmain.h"
#ifdef TLVX_HAVE_QT
#include "platform/qt/printer_drivers.h"
#endif

// The program's entry routine and resources, named here so that the linker
// takes them from the program's library before it reaches the platform's,
// which calls them.
int (*tlvx_program_entry)(HINSTANCE, HINSTANCE, LPSTR, int) = &WinMain;
const platform::ResourceSet& (*tlvx_program_resources)() = &ProgramResources;

namespace {

constexpr const char* kVersion = "1.10";

bool EnterDataDir(const std::optional<std::string>& dir) {
  if (!dir || ::chdir(dir->c_str()) == 0) return true;
  std::cerr << "tlvx: cannot work in " << *dir << ": " << std::strerror(errno) << '\n';
  return false;
}

void Usage(std::ostream& out) {
  out << "Usage: tlvx [--data-dir DIR] [--replay SCRIPT | --export FOLDER]\n"
         "Keeps the books of a private portfolio of mutual funds in the current directory.\n"
         "\n"
         "  --data-dir DIR    work in DIR instead of the current directory\n"
         "  --replay SCRIPT   run without windows, taking the user's actions from SCRIPT\n"
         "                    (\"-\" for standard input) and writing a transcript of what\n"
         "                    the program shows to standard output\n"
         "  --export FOLDER   write the books as CSV files into FOLDER (new or empty)\n"
         "                    and exit, without a window\n"
         "  --bwcc-missing    (with --replay) act as if the custom controls were missing\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n";
}

// The script is opened before the move into the data directory, so that its
// name means what it means where the command was given.
int Replay(const std::string& scriptName, const std::optional<std::string>& dataDir,
           const platform::ReplayOptions& options) {
  std::ifstream script;
  if (scriptName != "-") {
    script.open(scriptName);
    if (!script) {
      std::cerr << "tlvx: cannot read the script " << scriptName << ": " << std::strerror(errno)
                << '\n';
      return 2;
    }
    // A folder opens as a stream that reads nothing: it would pass for an
    // empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(scriptName, ec)) {
      std::cerr << "tlvx: cannot read the script " << scriptName << ": " << std::strerror(EISDIR)
                << '\n';
      return 2;
    }
  }
  if (!EnterDataDir(dataDir)) return 2;
#ifdef TLVX_HAVE_QT
  // A scripted run may print to PDF files or a named CUPS queue as well.
  platform::qt::RegisterDesktopPrinterDrivers();
#endif
  return platform::RunReplay(scriptName == "-" ? std::cin : script, std::cout, options);
}

// The folder is named where the command was given, before the move into
// the data directory.
int Export(const std::string& folder, const std::optional<std::string>& dataDir) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  if (ec) {
    std::cerr << "tlvx: cannot export to " << folder << ": " << ec.message() << '\n';
    return 2;
  }
  if (!EnterDataDir(dataDir)) return 2;
  return platform::RunCommandLine("--export " + absolute.string(), std::cout, std::cerr);
}

int Desktop(int argc, char** argv) {
#ifdef TLVX_HAVE_QT
  return platform::RunDesktop(argc, argv);
#else
  (void)argc;
  (void)argv;
  std::cerr << "tlvx: the desktop program is not built yet\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string replay;
  std::optional<std::string> dataDir;
  std::optional<std::string> exportTo;
  bool replaying = false;
  platform::ReplayOptions options;
  std::vector<char*> passOn{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    }
    if (arg == "--version") {
      std::cout << "TALLIVEX " << kVersion << '\n';
      return 0;
    }
    if (arg == "--replay" || arg == "--data-dir" || arg == "--export") {
      if (i + 1 >= argc) {
        std::cerr << "tlvx: " << arg << " needs an argument\n";
        Usage(std::cerr);
        return 2;
      }
      const char* value = argv[++i];
      if (arg == "--replay") {
        replay = value;
        replaying = true;
      } else if (arg == "--export") {
        exportTo = value;
      } else {
        dataDir = value;
      }
      continue;
    }
    if (arg == "--bwcc-missing") {
      options.bwccMissing = true;
      continue;
    }
    if (!arg.empty() && arg[0] == '-' && arg.rfind("-platform", 0) != 0) {
      std::cerr << "tlvx: unknown option " << arg << '\n';
      Usage(std::cerr);
      return 2;
    }
    passOn.push_back(argv[i]);  // for the toolkit (-platform offscreen, ...)
  }
  if (replaying && exportTo) {
    std::cerr << "tlvx: --replay and --export cannot be given together\n";
    return 2;
  }
  if (replaying) return Replay(replay, dataDir, options);
  if (exportTo) return Export(*exportTo, dataDir);
  if (!EnterDataDir(dataDir)) return 2;
  passOn.push_back(nullptr);
  return Desktop(static_cast<int>(passOn.size()) - 1, passOn.data());
}
