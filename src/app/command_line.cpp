#include "app/command_line.h"

#include <string_view>

ProgramCommand ReadCommandLine(LPCSTR commandLine) {
  ProgramCommand command;
  const std::string_view line = commandLine != nullptr ? commandLine : "";
  constexpr std::string_view kExport = "--export ";
  // The folder is the rest of the line as given: it may hold blanks.
  if (line == "--check" || line == "--check --repair") {
    command.kind = ProgramCommand::Check;
    command.repair = line != "--check";
  } else if (line.substr(0, kExport.size()) == kExport && line.size() > kExport.size()) {
    command.kind = ProgramCommand::Export;
    command.folder = line.substr(kExport.size());
  }
  return command;
}
