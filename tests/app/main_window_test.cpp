// The main window: its picture, and the commands of its menu.

#include "app/main_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "app_test_support.h"
#include "support/param_names.h"

namespace app_test {
namespace {

using testing_support::ReplayResult;
using testing_support::RunReplay;
using testing_support::TempDir;

std::string PaintLine(int x, int y) {
  return "paint bitmap KDXBMP " + std::to_string(x) + " " + std::to_string(y) + " 375 200";
}

struct PaintCase {
  int width, height;
  int x, y;
};
void PrintTo(const PaintCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height;
}

class PicturePlacement : public ::testing::TestWithParam<PaintCase> {};

// Centred with division toward zero: odd negative room rounds up, not down.
TEST_P(PicturePlacement, IsCentredInTheClientArea) {
  const PaintCase& c = GetParam();
  TempDir dir;
  const ReplayResult result = RunReplay(
      dir.path(), "paint " + std::to_string(c.width) + " " + std::to_string(c.height) + "\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(PaintLine(c.x, c.y))) << result.transcript;
  EXPECT_EQ(CentredOrigin(c.width, kMainPictureWidth), c.x);
  EXPECT_EQ(CentredOrigin(c.height, kMainPictureHeight), c.y);
}

INSTANTIATE_TEST_SUITE_P(ClientAreas, PicturePlacement,
                         ::testing::Values(PaintCase{200, 100, -87, -50},
                                           PaintCase{1000, 700, 312, 250},
                                           PaintCase{375, 200, 0, 0}, PaintCase{374, 199, 0, 0},
                                           PaintCase{373, 197, -1, -1}, PaintCase{376, 203, 0, 1},
                                           PaintCase{0, 0, -187, -100}),
                         testing_support::ReadableParamName());

TEST(CentredOrigin, WrapsAsSixteenBitArithmetic) {
  // A client extent beyond 16 bits wraps before the division.
  EXPECT_EQ(CentredOrigin(65536 + 575, 375), 100);
  EXPECT_EQ(CentredOrigin(32767 + 375 + 2, 375), -16383);
}

TEST(MainWindow, PictureStaysCentredInTheMainWindowWhileADialogIsActive) {
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(),
                                        "menu 108\n"
                                        "expect dialog ABOUTDLG\n"
                                        "paint 200 100\n"
                                        "click 853\n"
                                        "expect dialog DODLG\n"
                                        "paint 640 480\n"
                                        "key escape\n"
                                        "menu 103\n"
                                        "paint 800 600\n"
                                        "click 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(PaintLine(-87, -50))) << result.transcript;
  EXPECT_TRUE(result.HasLine(PaintLine(132, 140))) << result.transcript;
  EXPECT_TRUE(result.HasLine(PaintLine(212, 200))) << result.transcript;
}

TEST(MainWindow, HelpOpensTheHelpFileAtItsIndexAndShowsNothingItself) {
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(), "menu 107\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine("help \"tlvx.hlp\" HELP_INDEX")) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "message ").empty()) << result.transcript;
}

struct DialogCommand {
  int command;
  const char* dialog;
  const char* title;
};
void PrintTo(const DialogCommand& c, std::ostream* out) {
  *out << c.command << " " << c.dialog;
}

class DialogCommands : public ::testing::TestWithParam<DialogCommand> {};

TEST_P(DialogCommands, RunTheirDialogOverTheMainWindow) {
  const DialogCommand& c = GetParam();
  TempDir dir;
  const ReplayResult result =
      RunReplay(dir.path(), "menu " + std::to_string(c.command) + "\nexpect dialog " + c.dialog +
                                "\nexpect title \"" + c.title + "\"\nkey escape\nmenu 107\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  // Back in the main window once the dialog closed.
  EXPECT_GT(LineIndex(result, "help "), LineIndex(result, std::string("close ") + c.dialog))
      << result.transcript;
}

INSTANTIATE_TEST_SUITE_P(
    Menu, DialogCommands,
    ::testing::Values(DialogCommand{102, "NEWFUND", "Create New Fund"},
                      DialogCommand{103, "FUNDLIST", "Current Available Mutual Funds"},
                      DialogCommand{108, "ABOUTDLG", "About TALLIVEX for Windows"}),
    testing_support::ReadableParamName());

TEST(MainWindow, FileOpenAndRegistryReportAskForAFund) {
  for (const char* command : {"101", "106"}) {
    TempDir dir;
    const ReplayResult result =
        RunReplay(dir.path(), std::string("menu ") + command + "\nfile cancel\n");
    EXPECT_EQ(result.exitStatus, 0) << command << "\n" << result.transcript;
    EXPECT_EQ(LinesStartingWith(result, "filedialog \"!*.dbf\" -> cancel").size(), 1u)
        << command << "\n"
        << result.transcript;
    EXPECT_TRUE(LinesStartingWith(result, "message ").empty()) << result.transcript;
  }
}

TEST(MainWindow, OverviewCommandPrintsOnTheDefaultPrinter) {
  TempDir dir;
  const std::filesystem::path journal = dir / "print.journal";
  std::ofstream(dir / "win.ini") << "[windows]\ndevice=Journal,JOURNAL," << journal.string()
                                 << "\n";
  const ReplayResult result = RunReplay(dir.path(),
                                        "menu 105\n"
                                        "expect message \"Accessing Default Printer:\\nJournal.  "
                                        "Proceed?\" \"Printing\"\n"
                                        "answer yes\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::ifstream in(journal);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "STARTDOC \"Fund Overviews\"");
}

}  // namespace
}  // namespace app_test
