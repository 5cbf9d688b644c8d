/*
 * Checks how GetProfileString finds, trims and cuts entries of the win.ini file, when its default
 * text or the system's printer answers instead, and where the file is looked for. The fixture
 * points TALLIVEX_WININI at a file in a temporary directory, which is there only once a test
 * writes it. Environment variables belong to the whole process, so the earlier values are saved
 * and put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win/printer_driver.h"
#include "platform/win/windows.h"
#include "support/replay_harness.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied at once, because the pointer from getenv may not survive the setenv that follows.
    if (const char* old = std::getenv("TALLIVEX_WININI")) saved_ = old;
    ::setenv("TALLIVEX_WININI", ini.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TALLIVEX_WININI", saved_->c_str(), 1);
    } else {
      ::unsetenv("TALLIVEX_WININI");
    }
    // Keeps a provider set by one test from answering in the next.
    platform::SetDefaultPrinterProvider(nullptr);
  }
  // The default ",,," tells a missing entry from one that is there but empty. The size must not
  // exceed the 128 bytes of the buffer; the reply is the length without the terminator.
  std::string Get(const char* section, const char* entry, int size = 80) {
    char buffer[128];
    const int n = GetProfileString(section, entry, ",,,", buffer, size);
    EXPECT_EQ(n, static_cast<int>(std::string(buffer).size()));
    return buffer;
  }

  testing_support::TempDir dir;
  // Built from dir, so it has to be declared after it.
  std::string ini = (dir / "win.ini").string();

 private:
  std::optional<std::string> saved_;
};

TEST_F(ProfileTest, FindsEntriesWithoutRegardToCase) {
  // Blanks around section, entry and whole value are dropped, but those inside the value stay. The
  // device entry under [Ports] must not answer for [windows].
  testing_support::WriteFile(ini,
                             "; printers\n[Ports]\ndevice=wrong,JOURNAL,no.jnl\n"
                             "[ WINDOWS ]\n  Device = Office Laser , JOURNAL, print.jnl \n"
                             "load=\n");
  EXPECT_EQ(Get("windows", "device"), "Office Laser , JOURNAL, print.jnl");
  EXPECT_EQ(Get("Windows", "DEVICE"), "Office Laser , JOURNAL, print.jnl");
  EXPECT_EQ(Get("windows", "load"), "");
  EXPECT_EQ(Get("windows", "missing"), ",,,");
  EXPECT_EQ(Get("other", "device"), ",,,");
}

TEST_F(ProfileTest, CutsTheTextToTheRoomGiven) {
  testing_support::WriteFile(ini, "[windows]\ndevice=ABCDEFGHIJ,JOURNAL,p\n");
  // Room for 5 holds 4 characters and the terminator. The default text is cut the same way: 3
  // leaves ",,".
  EXPECT_EQ(Get("windows", "device", 5), "ABCD");
  EXPECT_EQ(Get("windows", "missing", 3), ",,");
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
  EXPECT_EQ(Get("windows", "device"), ",,,");
}

TEST_F(ProfileTest, WithoutADeviceEntryTheSystemPrinterAnswers) {
  testing_support::WriteFile(ini, "[windows]\nload=\n");
  platform::SetDefaultPrinterProvider([] { return std::string("Laser_2"); });
  // The printer's name serves as both device and port, with CUPS as the driver between them.
  EXPECT_EQ(Get("windows", "device"), "Laser_2,CUPS,Laser_2");
  EXPECT_EQ(Get("windows", "load"), "");  // only the device entry stands in
  // An entry of its own wins over the system's printer.
  testing_support::WriteFile(ini, "[windows]\ndevice=Journal,JOURNAL,p.jnl\n");
  EXPECT_EQ(Get("windows", "device"), "Journal,JOURNAL,p.jnl");
  // A system without a default printer leaves the default text.
  testing_support::WriteFile(ini, "[windows]\n");
  platform::SetDefaultPrinterProvider([] { return std::string(); });
  EXPECT_EQ(Get("windows", "device"), ",,,");
}

TEST(WinIniPathTest, FollowsTheEnvironment) {
  const char* oldIni = std::getenv("TALLIVEX_WININI");
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> savedIni =
      oldIni ? std::optional<std::string>(oldIni) : std::nullopt;
  const std::optional<std::string> savedXdg =
      oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
  ::setenv("TALLIVEX_WININI", "/x/my.ini", 1);
  EXPECT_EQ(platform::WinIniPath(), "/x/my.ini");
  ::unsetenv("TALLIVEX_WININI");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(platform::WinIniPath(), "/cfg/tallivex/win.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Without HOME there is no path to expect, so the last check is left out.
  if (home != nullptr) {
    EXPECT_EQ(platform::WinIniPath(), std::string(home) + "/.config/tallivex/win.ini");
  }
  // Both variables are unset by now, so only one that had a value needs setting.
  if (savedIni) ::setenv("TALLIVEX_WININI", savedIni->c_str(), 1);
  if (savedXdg) ::setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
}

}  // namespace
