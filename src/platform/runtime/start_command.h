#pragma once
// The command line of tlvx, read into what the run-time start-up is to do.
//   tlvx                      the desktop program
//   tlvx --replay SCRIPT      headless, from a script ("-" reads standard input)
//   tlvx --data-dir DIR ...   work in DIR (where the data files are)
//   tlvx --export DIR         the books as CSV files into the folder DIR, no window
//        [--separator comma|semicolon]  commas and decimal points (the default),
//                             or semicolons and decimal commas
//   tlvx --check [--repair]   Check Books (and its repair) without a window
//   tlvx --gains YEAR [--method average|fifo]
//                             the realised gains of the year as CSV, no window
//   tlvx --backup             the books backed up now into backup/auto, no window
//   tlvx --restore FILE       the books given the files of a backup, no window
//   tlvx --books              work in the user's books folder (the desktop entry's way)
//   tlvx --vnc [PORT]         the windows served through VNC on 127.0.0.1 (5900)

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The start-up's own exit statuses; a run of the program exits with the
// status WinMain returns.
enum StartStatus : int {
  kStartDone = 0,        // the help or the version was shown
  kStartNoDesktop = 1,   // the desktop program cannot be shown (no display, not built)
  kStartBadCommand = 2,  // the command line, or a script or folder it names, cannot be used
};

struct StartCommand {
  enum Mode {
    kDesktop,     // the desktop program
    kReplay,      // from a script, headless
    kExport,      // the books as CSV files, no window
    kCheck,       // Check Books, no window
    kGains,       // the realised gains of a year as CSV, no window
    kBackup,      // the books backed up now, no window
    kRestore,     // the books given the files of a backup, no window
    kHelp,        // the usage, on standard output
    kVersion,     // the version, on standard output
    kBadCommand,  // `problem` says why, with the usage after it when `showUsage`
  };
  Mode mode = kDesktop;
  std::string problem;
  bool showUsage = false;

  std::string script;        // kReplay: its file, "-" for standard input
  std::string exportFolder;  // kExport
  std::string separator;     // kExport: "comma" or "semicolon"; "" for the default
  bool repair = false;       // kCheck: --repair
  std::string gainsYear;     // kGains: four digits
  std::string restoreFrom;    // kRestore: the backup's zip or folder, as given
  std::string gainsMethod;   // kGains: "average" or "fifo"; "" for the books' default
  std::optional<std::string> dataDir;
  bool books = false;               // --books: work in the user's books folder
  bool bwccMissing = false;         // kReplay: act as if the custom controls were missing
  std::optional<unsigned> vncPort;  // kDesktop: serve the windows through VNC
  std::vector<char*> toolkitArgs;   // kDesktop: the program's name, then what is passed on
};

inline constexpr unsigned kDefaultVncPort = 5900;

// argv[0] is the program's name; the arguments are read in order, and --help
// or --version ends the reading.
StartCommand ReadStartCommand(int argc, char** argv);

// The usage text of --help, and after a command line that cannot be used.
void WriteUsage(std::ostream& out);

}  // namespace platform
