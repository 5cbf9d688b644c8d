// Starting the program where users are: without a display (one line, exit
// 1, never the toolkit's abort), in the books folder of a start from the
// desktop entry, and through VNC on the loopback address.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/desktop.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

struct Finished {
  int status = -1;
  std::string out, err;
};

// The program run in dir with the environment changes of env (as env(1)
// takes them, options first), the suite's today and a home of its own.
Finished RunTlvx(const fs::path& dir, const std::string& env, const std::string& args) {
  const std::string command = "cd '" + dir.string() + "' && env " + env + " " +
                              testing_support::kTestTodayEnv + " HOME='" + dir.string() + "' '" +
                              TLVX_BINARY + "' " + args + " >stdout.txt 2>stderr.txt </dev/null";
  const int raw = std::system(command.c_str());
  Finished run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = ReadFile(dir / "stdout.txt");
  run.err = ReadFile(dir / "stderr.txt");
  return run;
}

struct NoDisplayCase {
  const char* name;
  const char* env;
};
void PrintTo(const NoDisplayCase& c, std::ostream* out) {
  *out << c.env;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineAndExitsWithOne) {
  TempDir dir;
  const Finished run = RunTlvx(dir.path(), GetParam().env, "");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string(platform::kNoDisplayText) + "\n");
  // Nothing was started: no books were made.
  EXPECT_FALSE(fs::exists(dir / "ACCOUNTS.DBF"));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    ::testing::Values(
        NoDisplayCase{"NoneNamed", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"},
        // A display named but not there: the toolkit itself finds none.
        NoDisplayCase{"NamedButAbsent",
                      "-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:97 XDG_RUNTIME_DIR=/tmp"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& param) { return param.param.name; });

// tlvx --books (the desktop entry's command) works in the books folder,
// made on the first start; without it, in the current directory.
struct BooksCase {
  const char* name;
  const char* winIni;  // the WIN.INI text, nullptr for none
  const char* args;
  const char* folder;  // where the books are made, below the home folder
};
void PrintTo(const BooksCase& c, std::ostream* out) {
  *out << c.name;
}

class BooksFolder : public ::testing::TestWithParam<BooksCase> {};

TEST_P(BooksFolder, HoldsTheBooksOfTheRun) {
  const BooksCase& c = GetParam();
  TempDir dir;
  fs::create_directory(dir / "here");
  if (c.winIni != nullptr) WriteFile(dir / "win.ini", c.winIni);
  const Finished run = RunTlvx(dir / "here", "TALLIVEX_WININI='" + (dir / "win.ini").string() + "'",
                               std::string(c.args) + " --replay - </dev/null");
  ASSERT_EQ(run.status, 0) << run.err;
  // The run's home is the folder it was started in.
  const fs::path home = dir / "here";
  EXPECT_TRUE(fs::exists(home / c.folder / "ACCOUNTS.DBF")) << run.out << run.err;
  EXPECT_TRUE(fs::exists(home / c.folder / "ACCOUNTS.NTX"));
  if (std::string(c.folder) != ".") {
    EXPECT_FALSE(fs::exists(home / "ACCOUNTS.DBF"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, BooksFolder,
    ::testing::Values(BooksCase{"FromATerminal", nullptr, "", "."},
                      BooksCase{"FromTheDesktopEntry", nullptr, "--books", "Documents/TALLIVEX"},
                      BooksCase{"BooksEntryOfWinIni", "[TALLIVEX]\nBooks=~/money/books\n",
                                "--books", "money/books"}),
    [](const ::testing::TestParamInfo<BooksCase>& param) { return param.param.name; });

TEST(DesktopEntry, StartsTheProgramInTheBooksFolder) {
  const std::string text = testing_support::ReadFile(std::string(TLVX_TEST_SOURCE_DIR) +
                                                     "/../src/platform/qt/tallivex.desktop");
  EXPECT_NE(text.find("\nExec=tlvx --books\n"), std::string::npos) << text;
}

// The listening TCP sockets of a process: local address (hex, as
// /proc/net shows it) and port.
struct Listener {
  std::string address;
  unsigned port;
};

std::vector<Listener> ListenersOf(pid_t pid) {
  std::set<std::string> sockets;
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string target = fs::read_symlink(fd.path(), ec).string();
    if (target.rfind("socket:[", 0) == 0) sockets.insert(target.substr(8, target.size() - 9));
  }
  std::vector<Listener> listeners;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode;
      if (state != "0A" || sockets.count(inode) == 0) continue;  // 0A: listening
      const auto colon = local.find(':');
      listeners.push_back({local.substr(0, colon), static_cast<unsigned>(std::stoul(
                                                       local.substr(colon + 1), nullptr, 16))});
    }
  }
  return listeners;
}

bool IsLoopback(const std::string& hexAddress) {
  return hexAddress == "0100007F" ||                          // 127.0.0.1
         hexAddress == "0000000000000000FFFF00000100007F" ||  // ::ffff:127.0.0.1
         hexAddress == "00000000000000000000000001000000";    // ::1
}

// A port of the loopback address that nothing listens on now: the one the
// system gives a socket bound to port 0, released again.
unsigned FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  unsigned port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// tlvx --vnc PORT: a VNC viewer of this machine (vncsnapshot) connects to
// 127.0.0.1:PORT and sees the main window in its own colours; every server
// of the program listens on the loopback address only.
TEST(Vnc, ServesTheMainWindowOnTheLoopbackAddress) {
  ASSERT_EQ(std::system("command -v vncsnapshot >/dev/null"), 0) << "vncsnapshot is missing";
  TempDir dir;
  const unsigned port = FreePort();
  ASSERT_NE(port, 0u);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(99);
    setenv("HOME", dir.path().c_str(), 1);
    setenv("TALLIVEX_WININI", (dir / "win.ini").c_str(), 1);
    setenv("TALLIVEX_TODAY", testing_support::kTestTodayText, 1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    const std::string portText = std::to_string(port);
    execl(TLVX_BINARY, TLVX_BINARY, "--vnc", portText.c_str(), static_cast<char*>(nullptr));
    _exit(98);
  }
  // Waits for the program to listen (not a measure of its speed: a bound
  // that only ends a run that would otherwise hang).
  std::vector<Listener> listeners;
  for (int tries = 0; tries < 600; ++tries) {
    listeners = ListenersOf(child);
    bool relay = false;
    for (const Listener& l : listeners) relay = relay || l.port == port;
    if (relay && listeners.size() >= 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const fs::path shot = dir / "shot.jpg";
  const int snapshot =
      std::system(("timeout 120 vncsnapshot -quiet 127.0.0.1::" + std::to_string(port) + " '" +
                   shot.string() + "' >/dev/null 2>&1")
                      .c_str());
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);

  // The viewers' port and the toolkit's own server, both on 127.0.0.1.
  ASSERT_GE(listeners.size(), 2u);
  for (const Listener& l : listeners) {
    EXPECT_TRUE(IsLoopback(l.address)) << "port " << l.port << " listens on " << l.address;
  }
  ASSERT_EQ(snapshot, 0);
  QImage image(QString::fromStdString(shot.string()));
  ASSERT_FALSE(image.isNull());
  image.save(QString::fromStdString((qt_testing::ArtefactDir() / "vnc_main_window.png").string()));
  // The menu bar runs along the top, light grey; below it the client area
  // is the window class's cyan (0, 255, 255): red and blue are where they
  // belong.
  auto near = [](QColor c, int r, int g, int b) {
    return std::abs(c.red() - r) <= 8 && std::abs(c.green() - g) <= 8 &&
           std::abs(c.blue() - b) <= 8;
  };
  const QColor menu = image.pixelColor(300, 10);
  EXPECT_GT(menu.red(), 200) << menu.name().toStdString();
  EXPECT_EQ(menu.red(), menu.blue()) << menu.name().toStdString();
  const QColor client = image.pixelColor(20, 100);
  EXPECT_TRUE(near(client, 0, 255, 255)) << client.name().toStdString();
}

}  // namespace
