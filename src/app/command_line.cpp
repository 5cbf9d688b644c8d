#include "app/command_line.h"

#include <string_view>

namespace {

// "--gains YEAR" or "--gains YEAR --method WORD".
bool ReadGains(std::string_view line, ProgramCommand& command) {
  constexpr std::string_view kGains = "--gains ";
  constexpr std::string_view kMethod = " --method ";
  if (line.substr(0, kGains.size()) != kGains) return false;
  line.remove_prefix(kGains.size());
  const std::string_view year = line.substr(0, 4);
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string_view::npos ||
      year.front() == '0')
    return false;
  line.remove_prefix(4);
  if (!line.empty()) {
    if (line.substr(0, kMethod.size()) != kMethod) return false;
    command.method = MethodOfWord(line.substr(kMethod.size()));
    if (!command.method) return false;
  }
  command.kind = ProgramCommand::Gains;
  command.year =
      (year[0] - '0') * 1000 + (year[1] - '0') * 100 + (year[2] - '0') * 10 + (year[3] - '0');
  return true;
}

}  // namespace

ProgramCommand ReadCommandLine(LPCSTR commandLine) {
  ProgramCommand command;
  const std::string_view line = commandLine != nullptr ? commandLine : "";
  constexpr std::string_view kExport = "--export ";
  // The folder is the rest of the line as given: it may hold blanks.
  if (line == "--check" || line == "--check --repair") {
    command.kind = ProgramCommand::Check;
    command.repair = line != "--check";
  } else if (line == "--backup") {
    command.kind = ProgramCommand::Backup;
  } else if (constexpr std::string_view kRestore = "--restore ";
             line.substr(0, kRestore.size()) == kRestore && line.size() > kRestore.size()) {
    command.kind = ProgramCommand::Restore;
    command.folder = line.substr(kRestore.size());
  } else if (line.substr(0, kExport.size()) == kExport && line.size() > kExport.size()) {
    command.kind = ProgramCommand::Export;
    std::string_view rest = line.substr(kExport.size());
    for (const std::string_view word : {"--separator comma ", "--separator semicolon "}) {
      if (rest.substr(0, word.size()) == word && rest.size() > word.size()) {
        command.semicolons = word.find("semicolon") != std::string_view::npos;
        rest.remove_prefix(word.size());
        break;
      }
    }
    command.folder = rest;
  } else if (ProgramCommand gains; ReadGains(line, gains)) {
    command = gains;
  }
  return command;
}
