// WinHelp: the help engine finds the file in the current directory, then in
// the program's installed data folder (the one it was built for, or
// share/tallivex beside the bin folder it runs from, wherever a package was
// unpacked), then beside the program itself (a build that was not
// installed), and reports a missing file itself.

#include <filesystem>
#include <system_error>

#include "platform/win/model.h"
#include "platform/win/presenter.h"

#ifndef TLVX_DATA_DIR
#define TLVX_DATA_DIR "/usr/local/share/tallivex"
#endif

namespace {

std::string FindHelpFile(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file(name);
  if (file.is_absolute()) return fs::is_regular_file(file, ec) ? file.string() : std::string();
  if (fs::is_regular_file(file, ec)) return fs::absolute(file, ec).string();
  const fs::path installed = fs::path(TLVX_DATA_DIR) / file;
  if (fs::is_regular_file(installed, ec)) return installed.string();
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path packaged = program.parent_path().parent_path() / "share" / "tallivex" / file;
    if (fs::is_regular_file(packaged, ec)) return packaged.string();
    const fs::path beside = program.parent_path() / file;
    if (fs::is_regular_file(beside, ec)) return beside.string();
  }
  return {};
}

}  // namespace

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data) {
  platform::HelpRequest request;
  request.owner = window;
  request.file = helpFile ? helpFile : "";
  request.command = command;
  request.data = data;
  if (command != HELP_QUIT) {
    request.resolvedPath = FindHelpFile(request.file);
    if (request.resolvedPath.empty()) {
      request.problem = "Cannot find the help file " + request.file + ".";
    }
  }
  if (auto* presenter = platform::CurrentPresenter()) presenter->ShowHelp(request);
  return TRUE;
}
