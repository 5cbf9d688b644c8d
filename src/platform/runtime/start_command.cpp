#include "platform/runtime/start_command.h"

#include <cctype>
#include <cstring>
#include <ostream>
#include <utility>

namespace platform {
namespace {

StartCommand Refused(std::string problem, bool showUsage) {
  StartCommand command;
  command.mode = StartCommand::kBadCommand;
  command.problem = "tlvx: " + std::move(problem);
  command.showUsage = showUsage;
  return command;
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

// A year of four digits, as a tax year is named.
bool IsYear(const std::string& text) {
  return text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos &&
         text.front() != '0';
}

// The basis method's word, in any letter case; "" for none of them.
std::string MethodWord(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "average" || text == "fifo" ? text : std::string();
}

// The separator's word of an export, in any letter case; "" for none of them.
std::string SeparatorWord(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "comma" || text == "semicolon" ? text : std::string();
}

// The options that go together: one way to run without the desktop, a
// repair only with the check, a method only with the gains, one folder to
// work in.
StartCommand Checked(StartCommand command, bool replaying, bool exporting, bool checking,
                     bool repairing, bool gaining, bool methodGiven, bool separatorGiven,
                     bool backingUp, bool restoring) {
  if (static_cast<int>(replaying) + static_cast<int>(exporting) + static_cast<int>(checking) +
          static_cast<int>(gaining) + static_cast<int>(backingUp) + static_cast<int>(restoring) >
      1)
    return Refused(
        "--replay, --export, --check, --gains, --backup and --restore cannot be given together",
        false);
  if (repairing && !checking) return Refused("--repair goes with --check", true);
  if (methodGiven && !gaining) return Refused("--method goes with --gains", true);
  if (separatorGiven && !exporting) return Refused("--separator goes with --export", true);
  if (separatorGiven) {
    const std::string word = SeparatorWord(command.separator);
    if (word.empty())
      return Refused("--separator takes comma or semicolon, not " + command.separator, false);
    command.separator = word;
  }
  if (gaining && !IsYear(command.gainsYear))
    return Refused("--gains takes a year of four digits, such as 2025, not " + command.gainsYear,
                   false);
  if (methodGiven) {
    const std::string word = MethodWord(command.gainsMethod);
    if (word.empty())
      return Refused("--method takes average or fifo, not " + command.gainsMethod, false);
    command.gainsMethod = word;
  }
  if (command.books && command.dataDir)
    return Refused("--books and --data-dir cannot be given together", false);
  command.mode = replaying   ? StartCommand::kReplay
                 : exporting ? StartCommand::kExport
                 : checking  ? StartCommand::kCheck
                 : gaining   ? StartCommand::kGains
                 : backingUp ? StartCommand::kBackup
                 : restoring ? StartCommand::kRestore
                             : StartCommand::kDesktop;
  command.repair = repairing;
  return command;
}

}  // namespace

StartCommand ReadStartCommand(int argc, char** argv) {
  StartCommand command;
  bool replaying = false;
  bool exporting = false;
  bool checking = false;
  bool repairing = false;
  bool gaining = false;
  bool methodGiven = false;
  bool separatorGiven = false;
  bool backingUp = false;
  bool restoring = false;
  command.toolkitArgs.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      StartCommand shown;
      shown.mode = arg == "--version" ? StartCommand::kVersion : StartCommand::kHelp;
      return shown;
    }
    if (arg == "--replay" || arg == "--data-dir" || arg == "--export" || arg == "--gains" ||
        arg == "--method" || arg == "--separator" || arg == "--restore") {
      if (i + 1 >= argc) return Refused(arg + " needs an argument", true);
      const char* value = argv[++i];
      if (arg == "--replay") {
        command.script = value;
        replaying = true;
      } else if (arg == "--export") {
        command.exportFolder = value;
        exporting = true;
      } else if (arg == "--gains") {
        command.gainsYear = value;
        gaining = true;
      } else if (arg == "--method") {
        command.gainsMethod = value;
        methodGiven = true;
      } else if (arg == "--separator") {
        command.separator = value;
        separatorGiven = true;
      } else if (arg == "--restore") {
        command.restoreFrom = value;
        restoring = true;
      } else {
        command.dataDir = value;
      }
    } else if (arg == "--check" || arg == "--repair") {
      (arg == "--check" ? checking : repairing) = true;
    } else if (arg == "--backup") {
      backingUp = true;
    } else if (arg == "--bwcc-missing") {
      command.bwccMissing = true;
    } else if (arg == "--books") {
      command.books = true;
    } else if (arg == "--vnc") {
      unsigned port = kDefaultVncPort;
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        if (!ReadPort(argv[i + 1], port)) {
          return Refused(std::string("--vnc takes a port from 1 to 65535, not ") + argv[i + 1],
                         false);
        }
        ++i;
      }
      command.vncPort = port;
    } else if (!arg.empty() && arg[0] == '-' && arg.rfind("-platform", 0) != 0) {
      return Refused("unknown option " + arg, true);
    } else {
      command.toolkitArgs.push_back(argv[i]);  // for the toolkit (-platform offscreen, ...)
    }
  }
  return Checked(std::move(command), replaying, exporting, checking, repairing, gaining,
                 methodGiven, separatorGiven, backingUp, restoring);
}

void WriteUsage(std::ostream& out) {
  out << "Usage: tlvx [--data-dir DIR | --books] [--vnc [PORT] | --replay SCRIPT | --export "
         "FOLDER [--separator comma|semicolon] | --check [--repair] | --gains YEAR [--method "
         "average|fifo] | --backup | --restore FILE]\n"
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
         "  --separator WORD  (with --export) comma: fields separated by commas, numbers\n"
         "                    with a decimal point (the default); semicolon: by\n"
         "                    semicolons, with a decimal comma, as spreadsheets in many\n"
         "                    European locales read CSV\n"
         "  --check           check the books, one line per finding, and exit: 0 when\n"
         "                    they are sound, 1 otherwise\n"
         "  --repair          (with --check) repair what can be repaired, after a copy\n"
         "                    of every file it changes in the folder backup of the books\n"
         "  --gains YEAR      write the realized gains of the year as CSV to standard\n"
         "                    output and exit: 0 when every fund's gains are there, 1\n"
         "                    when a fund's show n/a (the reason goes to standard error)\n"
         "  --method METHOD   (with --gains) the basis: average (average cost) or fifo;\n"
         "                    else the Basis entry of section [TALLIVEX] in WIN.INI\n"
         "  --backup          back the books up now into backup/auto/YYYY-MM-DD.zip (in\n"
         "                    place of one made earlier today) and exit, without a window\n"
         "  --restore FILE    give the books the files of a backup (a zip of backup/auto,\n"
         "                    or a folder of Check Books' copies under backup) and exit:\n"
         "                    0 when restored, 1 when refused (the reason goes to standard\n"
         "                    error); the books as they were go into backup/auto first,\n"
         "                    and Undo takes the restore back\n"
         "  --bwcc-missing    (with --replay) act as if the custom controls were missing\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n";
}

}  // namespace platform
