// The run-time start-up: picks the presenter, then runs the program's
// WinMain and turns its result into the process's exit status.
//   tlvx                      the desktop program
//   tlvx --replay SCRIPT      headless, from a script ("-" reads standard input)
//   tlvx --data-dir DIR ...   work in DIR (where the data files are)
//   tlvx --export DIR         the books as CSV files into the folder DIR, no window
//   tlvx --check [--repair]   Check Books (and its repair) without a window
//   tlvx --books              work in the user's books folder (the desktop entry's way)
//   tlvx --vnc [PORT]         the windows served through VNC on 127.0.0.1 (5900)

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/qt/desktop.h"
#include "platform/runtime/books_folder.h"
#include "platform/runtime/display_check.h"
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
constexpr unsigned kDefaultVncPort = 5900;

bool EnterDataDir(const std::optional<std::string>& dir) {
  if (!dir || ::chdir(dir->c_str()) == 0) return true;
  std::cerr << "tlvx: cannot work in " << *dir << ": " << std::strerror(errno) << '\n';
  return false;
}

void Usage(std::ostream& out) {
  out << "Usage: tlvx [--data-dir DIR | --books] [--vnc [PORT] | --replay SCRIPT | --export "
         "FOLDER | --check [--repair]]\n"
         "Keeps the books of a private portfolio of mutual funds in the current directory.\n"
         "\n"
         "  --data-dir DIR    work in DIR instead of the current directory\n"
         "  --books           work in your books folder: the Books entry of section\n"
         "                    [TALLIVEX] in WIN.INI, else ~/Documents/TALLIVEX (made when\n"
         "                    missing); the desktop entry starts the program so\n"
         "  --vnc [PORT]      show the windows to a VNC viewer on this machine instead of\n"
         "                    a display: served on 127.0.0.1, port PORT (5900)\n"
         "  --replay SCRIPT   run without windows, taking the user's actions from SCRIPT\n"
         "                    (\"-\" for standard input) and writing a transcript of what\n"
         "                    the program shows to standard output\n"
         "  --export FOLDER   write the books as CSV files into FOLDER (new or empty)\n"
         "                    and exit, without a window\n"
         "  --check           check the books, one line per finding, and exit: 0 when\n"
         "                    they are sound, 1 otherwise\n"
         "  --repair          (with --check) repair what can be repaired, after a copy\n"
         "                    of every file it changes in the folder backup of the books\n"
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

int Check(bool repair, const std::optional<std::string>& dataDir) {
  if (!EnterDataDir(dataDir)) return 2;
  return platform::RunCommandLine(repair ? "--check --repair" : "--check", std::cout, std::cerr);
}

// The desktop program in the folder it works in. A start from the desktop
// entry has no terminal: why it cannot work in its books folder is shown
// in a message box.
int Desktop(std::vector<char*> toolkitArgs, platform::DesktopOptions options,
            const std::optional<std::string>& dataDir, bool books) {
  // Without a display the toolkit would abort; the user is told how to run
  // the program instead.
  if (!options.vncPort && !platform::DisplayAvailable(toolkitArgs)) {
    std::cerr << platform::kNoDisplayText << '\n';
    return 1;
  }
  if (books) {
    const std::string folder = platform::BooksFolder();
    if (platform::MakeBooksFolder(folder, options.startProblem) && ::chdir(folder.c_str()) != 0) {
      options.startProblem =
          "Cannot work in the books folder " + folder + ": " + std::strerror(errno) + ".";
    }
    if (!options.startProblem.empty()) std::cerr << "tlvx: " << options.startProblem << '\n';
  } else if (!EnterDataDir(dataDir)) {
    return 2;
  }
#ifdef TLVX_HAVE_QT
  toolkitArgs.push_back(nullptr);
  return platform::RunDesktop(static_cast<int>(toolkitArgs.size()) - 1, toolkitArgs.data(),
                              options);
#else
  std::cerr << "tlvx: the desktop program is not built yet\n";
  return 1;
#endif
}

// The port after --vnc, when the next argument is one.
bool ReadPort(const char* text, unsigned& port) {
  if (text == nullptr || *text == '\0' || std::strlen(text) > 5) return false;
  unsigned value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + static_cast<unsigned>(*c - '0');
  }
  if (value == 0 || value > 65535) return false;
  port = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string replay;
  std::optional<std::string> dataDir;
  std::optional<std::string> exportTo;
  bool replaying = false;
  bool checking = false;
  bool repairing = false;
  bool books = false;
  platform::ReplayOptions options;
  platform::DesktopOptions desktop;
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
    if (arg == "--check" || arg == "--repair") {
      (arg == "--check" ? checking : repairing) = true;
      continue;
    }
    if (arg == "--bwcc-missing") {
      options.bwccMissing = true;
      continue;
    }
    if (arg == "--books") {
      books = true;
      continue;
    }
    if (arg == "--vnc") {
      unsigned port = kDefaultVncPort;
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        if (!ReadPort(argv[i + 1], port)) {
          std::cerr << "tlvx: --vnc takes a port from 1 to 65535, not " << argv[i + 1] << '\n';
          return 2;
        }
        ++i;
      }
      desktop.vncPort = port;
      continue;
    }
    if (!arg.empty() && arg[0] == '-' && arg.rfind("-platform", 0) != 0) {
      std::cerr << "tlvx: unknown option " << arg << '\n';
      Usage(std::cerr);
      return 2;
    }
    passOn.push_back(argv[i]);  // for the toolkit (-platform offscreen, ...)
  }
  if (static_cast<int>(replaying) + static_cast<int>(exportTo.has_value()) +
          static_cast<int>(checking) >
      1) {
    std::cerr << "tlvx: --replay, --export and --check cannot be given together\n";
    return 2;
  }
  if (repairing && !checking) {
    std::cerr << "tlvx: --repair goes with --check\n";
    Usage(std::cerr);
    return 2;
  }
  if (books && dataDir) {
    std::cerr << "tlvx: --books and --data-dir cannot be given together\n";
    return 2;
  }
  if (!replaying && !exportTo && !checking)
    return Desktop(std::move(passOn), std::move(desktop), dataDir, books);
  // Without windows the books folder is a data folder like any other.
  if (books) {
    std::string problem;
    dataDir = platform::BooksFolder();
    if (!platform::MakeBooksFolder(*dataDir, problem)) {
      std::cerr << "tlvx: " << problem << '\n';
      return 2;
    }
  }
  if (replaying) return Replay(replay, dataDir, options);
  if (checking) return Check(repairing, dataDir);
  return Export(*exportTo, dataDir);
}
