// The run-time start-up: reads the command line (start_command.h), picks the
// presenter, then runs the program's WinMain and turns its result into the
// process's exit status.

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

#include "platform/runtime/books_folder.h"
#include "platform/runtime/display_check.h"
#include "platform/runtime/start_command.h"
#include "platform/script/console_run.h"
#include "platform/script/replay.h"
#ifdef TLVX_HAVE_QT
#include "platform/qt/desktop.h"
#include "platform/qt/printer_drivers.h"
#endif

namespace {

using platform::kStartBadCommand;
using platform::StartCommand;

constexpr const char* kVersion = "1.10";

bool EnterDataDir(const std::optional<std::string>& dir) {
  if (!dir || ::chdir(dir->c_str()) == 0) return true;
  std::cerr << "tlvx: cannot work in " << *dir << ": " << std::strerror(errno) << '\n';
  return false;
}

// The script is opened before the move into the books folder (--data-dir), so that its
// name means what it means where the command was given.
int Replay(const std::string& scriptName, const std::optional<std::string>& dataDir,
           const platform::ReplayOptions& options) {
  std::ifstream script;
  if (scriptName != "-") {
    script.open(scriptName);
    if (!script) {
      std::cerr << "tlvx: cannot read the script " << scriptName << ": " << std::strerror(errno)
                << '\n';
      return kStartBadCommand;
    }
    // A folder opens as a stream that reads nothing: it would pass for an
    // empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(scriptName, ec)) {
      std::cerr << "tlvx: cannot read the script " << scriptName << ": " << std::strerror(EISDIR)
                << '\n';
      return kStartBadCommand;
    }
  }
  if (!EnterDataDir(dataDir)) return kStartBadCommand;
#ifdef TLVX_HAVE_QT
  // A scripted run may print to PDF files or a named CUPS queue as well.
  platform::qt::RegisterDesktopPrinterDrivers();
#endif
  return platform::RunReplay(scriptName == "-" ? std::cin : script, std::cout, options);
}

// The folder is named where the command was given, before the move into
// the books folder (--data-dir).
int Export(const std::string& folder, const std::string& separator,
           const std::optional<std::string>& dataDir) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  if (ec) {
    std::cerr << "tlvx: cannot export to " << folder << ": " << ec.message() << '\n';
    return kStartBadCommand;
  }
  if (!EnterDataDir(dataDir)) return kStartBadCommand;
  const std::string form = separator.empty() ? "" : "--separator " + separator + " ";
  return platform::RunCommandLine("--export " + form + absolute.string(), std::cout, std::cerr);
}

int Gains(const std::string& year, const std::string& method,
          const std::optional<std::string>& dataDir) {
  if (!EnterDataDir(dataDir)) return kStartBadCommand;
  const std::string line = "--gains " + year + (method.empty() ? "" : " --method " + method);
  return platform::RunCommandLine(line, std::cout, std::cerr);
}

int Check(bool repair, const std::optional<std::string>& dataDir) {
  if (!EnterDataDir(dataDir)) return kStartBadCommand;
  return platform::RunCommandLine(repair ? "--check --repair" : "--check", std::cout, std::cerr);
}

// The desktop program in the folder it works in. A start from the desktop
// entry has no terminal: why it cannot work in its books folder is shown
// in a message box.
int Desktop([[maybe_unused]] StartCommand command) {
#ifdef TLVX_HAVE_QT
  // Without a display the toolkit would abort; the user is told how to run
  // the program instead.
  if (!command.vncPort && !platform::DisplayAvailable(command.toolkitArgs)) {
    std::cerr << platform::kNoDisplayText << '\n';
    return platform::kStartNoDesktop;
  }
  platform::DesktopOptions options;
  options.vncPort = command.vncPort;
  if (command.books) {
    const std::string folder = platform::BooksFolder();
    if (platform::MakeBooksFolder(folder, options.startProblem) && ::chdir(folder.c_str()) != 0) {
      options.startProblem =
          "Cannot work in the books folder " + folder + ": " + std::strerror(errno) + ".";
    }
    if (!options.startProblem.empty()) std::cerr << "tlvx: " << options.startProblem << '\n';
  } else if (!EnterDataDir(command.dataDir)) {
    return kStartBadCommand;
  }
  std::vector<char*>& args = command.toolkitArgs;
  args.push_back(nullptr);
  return platform::RunDesktop(static_cast<int>(args.size()) - 1, args.data(), options);
#else
  std::cerr << "tlvx: the desktop program is not built yet\n";
  return platform::kStartNoDesktop;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  StartCommand command = platform::ReadStartCommand(argc, argv);
  switch (command.mode) {
    case StartCommand::kBadCommand:
      std::cerr << command.problem << '\n';
      if (command.showUsage) platform::WriteUsage(std::cerr);
      return kStartBadCommand;
    case StartCommand::kHelp:
      platform::WriteUsage(std::cout);
      return platform::kStartDone;
    case StartCommand::kVersion:
      std::cout << "TALLIVEX " << kVersion << '\n';
      return platform::kStartDone;
    case StartCommand::kDesktop:
      return Desktop(std::move(command));
    case StartCommand::kReplay:
    case StartCommand::kExport:
    case StartCommand::kCheck:
    case StartCommand::kGains:
    case StartCommand::kBackup:
    case StartCommand::kRestore:
      break;
  }
  // Without windows the books folder is a data folder like any other.
  if (command.books) {
    std::string problem;
    command.dataDir = platform::BooksFolder();
    if (!platform::MakeBooksFolder(*command.dataDir, problem)) {
      std::cerr << "tlvx: " << problem << '\n';
      return kStartBadCommand;
    }
  }
  if (command.mode == StartCommand::kReplay) {
    platform::ReplayOptions options;
    options.bwccMissing = command.bwccMissing;
    return Replay(command.script, command.dataDir, options);
  }
  if (command.mode == StartCommand::kCheck) return Check(command.repair, command.dataDir);
  if (command.mode == StartCommand::kBackup) {
    if (!EnterDataDir(command.dataDir)) return kStartBadCommand;
    return platform::RunCommandLine("--backup", std::cout, std::cerr);
  }
  if (command.mode == StartCommand::kRestore) {
    // The backup named from where the command was given, before the books'
    // folder becomes the current one.
    std::string from = command.restoreFrom;
    if (!from.empty() && from[0] != '/') {
      char here[4096];
      if (::getcwd(here, sizeof here) != nullptr) from = std::string(here) + "/" + from;
    }
    if (!EnterDataDir(command.dataDir)) return kStartBadCommand;
    return platform::RunCommandLine("--restore " + from, std::cout, std::cerr);
  }
  if (command.mode == StartCommand::kGains) {
    return Gains(command.gainsYear, command.gainsMethod, command.dataDir);
  }
  return Export(command.exportFolder, command.separator, command.dataDir);
}
