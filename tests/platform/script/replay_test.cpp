// Scripted runs of the whole program: how lines fit its waits, what the
// transcript shows, and the run's status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/replay_harness.h"

namespace {

using testing_support::RunReplay;
using testing_support::TempDir;

TEST(ReplayTest, BasicFlowWritesOpenCloseAndExit) {
  TempDir dir;
  auto run = RunReplay(dir.path(),
                       "menu 102\n"
                       "expect dialog NEWFUND\n"
                       "expect title \"Create New Fund\"\n"
                       "type 101 \"abc\"\n"
                       "expect text 101 \"abc\"\n"
                       "click 1\n"
                       "menu 104\n");
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{"open NEWFUND \"Create New Fund\"",
                                                   "close NEWFUND IDOK", "exit 0"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "!abc.dbf"));
}

TEST(ReplayTest, EndOfScriptClosesTheOpenDialogsAsClose) {
  TempDir dir;
  auto run = RunReplay(dir.path(), "menu 102\ntype 101 \"abc\"\n");
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  EXPECT_EQ(run.Lines(), (std::vector<std::string>{"open NEWFUND \"Create New Fund\"",
                                                   "close NEWFUND IDCANCEL", "exit 0"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "!abc.dbf"));
}

TEST(ReplayTest, FailedExpectationsMakeStatusOne) {
  TempDir dir;
  auto run = RunReplay(dir.path(),
                       "menu 102\n"
                       "expect dialog FUNDLIST\n"
                       "expect text 101 \"x\"\n"
                       "expect text 555 \"x\"\n"
                       "click 2\n"
                       "expect dialog NEWFUND\n");
  EXPECT_EQ(run.exitStatus, 1) << run.transcript;
  const auto failed = run.LinesStartingWith("expect failed: ");
  ASSERT_EQ(failed.size(), 4u) << run.transcript;
  EXPECT_EQ(failed[0], "expect failed: line 2: dialog FUNDLIST: the active dialog is NEWFUND");
  EXPECT_EQ(failed[1], "expect failed: line 3: text 101 \"x\": it is \"\"");
  EXPECT_EQ(failed[3], "expect failed: line 6: dialog NEWFUND: no dialog is open");
  // The failures do not stop the run.
  EXPECT_TRUE(run.HasLine("close NEWFUND IDCANCEL"));
  EXPECT_TRUE(run.HasLine("exit 0"));
}

struct Misfit {
  const char* name;
  const char* script;
  const char* reason;  // part of the error line
};
void PrintTo(const Misfit& c, std::ostream* out) {
  *out << c.name;
}

class LinesThatDoNotFit : public ::testing::TestWithParam<Misfit> {};

TEST_P(LinesThatDoNotFit, StopTheRunWithStatusTwo) {
  TempDir dir;
  auto run = RunReplay(dir.path(), GetParam().script);
  EXPECT_EQ(run.exitStatus, 2) << run.transcript;
  const auto errors = run.LinesStartingWith("error: ");
  ASSERT_EQ(errors.size(), 1u) << run.transcript;
  EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
  // The program still ends as a user would end it.
  EXPECT_TRUE(run.HasLine("exit 0")) << run.transcript;
  // Nothing after the misfit is acted on.
  EXPECT_FALSE(std::filesystem::exists(dir / "!late.dbf"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinesThatDoNotFit,
    ::testing::Values(
        Misfit{"AnswerWithoutMessage", "answer yes\nmenu 102\ntype 101 \"late\"\nclick 1\n",
               "line 1 (answer yes): no message box is up"},
        Misfit{"ClickOnMissingControl", "menu 102\nclick 999\ntype 101 \"late\"\nclick 1\n",
               "dialog NEWFUND has no control 999"},
        Misfit{"TypeIntoAButton", "menu 102\ntype 1 \"late\"\n", "is not an edit field"},
        Misfit{"MenuWhileDialogIsUp", "menu 102\nmenu 103\n", "the menu cannot be used"},
        Misfit{"FileWithoutFileDialog", "menu 102\nfile \"x.dbf\"\n", "no file dialog is up"},
        Misfit{"ClickAtTheMainWindow", "click 1\n", "no dialog is open"},
        Misfit{"UnknownLine", "menu 102\nfrobnicate 3\ntype 101 \"late\"\nclick 1\n",
               "unknown line"},
        Misfit{"UnknownMenuCommand", "menu 999\n", "the menu has no command 999"},
        Misfit{"MenuAtAMessageBox", "menu 101\nfile \"!none.dbf\"\nmenu 102\n",
               "a message box is up"},
        Misfit{"AnswerTheBoxDoesNotOffer", "menu 101\nfile \"!none.dbf\"\nanswer yes\n",
               "has no \"yes\" button"},
        Misfit{"ClickAtTheFileDialog", "menu 101\nclick 1\n", "only file fits"}),
    [](const auto& test) { return std::string(test.param.name); });

// Lines after the program has ended fit no wait: an expectation there would
// pass without ever being checked. Trailing comments and blanks are fine.
TEST(ReplayTest, LinesLeftWhenTheProgramHasEndedDoNotFit) {
  TempDir dir;
  auto run = RunReplay(dir.path(), "menu 104\n# done\n\nexpect rows 201 3\nmenu 102\n");
  EXPECT_EQ(run.exitStatus, 2) << run.transcript;
  EXPECT_EQ(run.Lines(),
            (std::vector<std::string>{"exit 0",
                                      "error: line 4 (expect rows 201 3): the program has "
                                      "ended; nothing waits for this line"}));

  auto clean = RunReplay(dir.path(), "menu 104\n# done\n\n   \n");
  EXPECT_EQ(clean.exitStatus, 0) << clean.transcript;
  EXPECT_EQ(clean.Lines(), std::vector<std::string>{"exit 0"});
}

TEST(ReplayTest, AMisfitLeavesTheFilesClosed) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "menu 102\nclick 999\n").exitStatus, 2);
  // A second run opens the master pair again: the first one let it go.
  auto again = RunReplay(dir.path(), "menu 103\nexpect rows 201 0\nclick 2\n");
  EXPECT_EQ(again.exitStatus, 0) << again.transcript;
}

TEST(ReplayTest, MessageBoxesAndFileDialogAreWritten) {
  TempDir dir;
  auto run = RunReplay(dir.path(),
                       "menu 101\n"
                       "file \"!none.dbf\"\n"
                       "expect message \"You have selected a file name that does not exist!\" "
                       "\"ERROR:  INVALID FILE NAME\"\n"
                       "answer ok\n"
                       "menu 101\n"
                       "file cancel\n");
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  const std::string chosen = (dir / "!none.dbf").string();
  EXPECT_EQ(run.Lines(),
            (std::vector<std::string>{
                "filedialog \"!*.dbf\" -> \"" + chosen + "\"", "beep",
                "message \"You have selected a file name that does not exist!\" \"ERROR:  "
                "INVALID FILE NAME\" MB_OK|MB_ICONASTERISK -> ok",
                "filedialog \"!*.dbf\" -> cancel", "exit 0"}));
}

TEST(ReplayTest, QuestionsShowTheirStyleAndAnswer) {
  TempDir dir;
  auto run = RunReplay(dir.path(),
                       "menu 102\ntype 101 \"abc\"\nclick 1\n"
                       "menu 103\nclick 202\n"
                       "expect message \"You are about to delete file !abc.dbf.\\nDo you really "
                       "want to do that??\" \"WARNING!!!\"\n"
                       "answer no\nexpect rows 201 1\nclick 2\n");
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  EXPECT_TRUE(
      run.HasLine("message \"You are about to delete file !abc.dbf.\\nDo you really want "
                  "to do that??\" \"WARNING!!!\" MB_YESNO|MB_ICONHAND|MB_DEFBUTTON2 -> no"))
      << run.transcript;
}

TEST(ReplayTest, MissingCustomControlsAreReportedAtStart) {
  TempDir dir;
  platform::ReplayOptions options;
  options.bwccMissing = true;
  auto run = RunReplay(dir.path(), "answer ok\n", testing_support::kTestToday, options);
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  ASSERT_FALSE(run.Lines().empty());
  EXPECT_EQ(run.Lines().front(),
            "message \"Unable to load Borland Controls\" \"System Error\" MB_OK|MB_ICONHAND -> ok");
}

TEST(ReplayTest, PaintDrawsThePictureCentred) {
  TempDir dir;
  auto run = RunReplay(dir.path(), "paint 775 400\npaint 300 100\n");
  EXPECT_EQ(run.Lines(),
            (std::vector<std::string>{"paint bitmap KDXBMP 200 100 375 200",
                                      "paint bitmap KDXBMP -37 -50 375 200", "exit 0"}));
}

TEST(ReplayTest, DumpShowsTheActiveDialog) {
  TempDir dir;
  auto run = RunReplay(dir.path(), "menu 102\ntype 101 \"a\\\"b\"\ndump\nclick 2\n");
  EXPECT_TRUE(run.HasLine("dump dialog NEWFUND \"Create New Fund\" BorDlg 142 92"))
      << run.transcript;
  EXPECT_TRUE(run.HasLine("  control 101 EDIT \"a\\\"b\"")) << run.transcript;
}

TEST(ReplayTest, HelpIsReportedByTheHelpEngine) {
  TempDir dir;
  auto run = RunReplay(dir.path(), "menu 107\n");
  ASSERT_GE(run.Lines().size(), 1u);
  EXPECT_EQ(run.Lines()[0], "help \"tlvx.hlp\" HELP_INDEX");
}

TEST(ReplayBinaryTest, RunsAScriptFileAndGivesItsStatus) {
  TempDir dir;
  testing_support::WriteFile(dir / "s.txt", "menu 102\nclick 999\n");
  const std::string command = std::string("cd '") + dir.path().string() + "' && " +
                              testing_support::kTestTodayEnv + " " + TLVX_BINARY +
                              " --replay s.txt > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_NE(testing_support::ReadFile(dir / "out.txt").find("error: line 2 (click 999)"),
            std::string::npos);
  EXPECT_NE(testing_support::ReadFile(dir / "err.txt").find("no control 999"), std::string::npos);
}

// The script is named from where the command runs, the books are in the
// data directory, in whichever order the options come.
TEST(ReplayBinaryTest, ScriptIsFoundWhereTheCommandRunsAndTheBooksInTheDataDir) {
  for (const bool dataDirFirst : {true, false}) {
    TempDir here;
    TempDir books;
    testing_support::WriteFile(here / "s.txt", "menu 102\ntype 101 \"abc\"\nclick 1\n");
    const std::string replay = " --replay s.txt";
    const std::string dataDir = " --data-dir '" + books.path().string() + "'";
    const std::string command = "cd '" + here.path().string() + "' && " +
                                testing_support::kTestTodayEnv + " " + TLVX_BINARY +
                                (dataDirFirst ? dataDir + replay : replay + dataDir) +
                                " > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << testing_support::ReadFile(here / "err.txt");
    EXPECT_TRUE(std::filesystem::exists(books / "!abc.dbf")) << dataDirFirst;
    EXPECT_FALSE(std::filesystem::exists(here / "!abc.dbf")) << dataDirFirst;
  }
}

TEST(ReplayBinaryTest, AScriptThatCannotBeReadStopsBeforeTheProgramStarts) {
  for (const char* script : {"missing.txt", "folder"}) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    const std::string command = "cd '" + dir.path().string() + "' && " +
                                testing_support::kTestTodayEnv + " " + TLVX_BINARY + " --replay " +
                                script + " > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2) << script;
    EXPECT_NE(testing_support::ReadFile(dir / "err.txt").find("cannot read the script"),
              std::string::npos)
        << script;
    EXPECT_EQ(testing_support::ReadFile(dir / "out.txt"), "") << script;
    EXPECT_FALSE(std::filesystem::exists(dir / "ACCOUNTS.DBF")) << script;
  }
}

TEST(ReplayBinaryTest, VersionAndHelp) {
  TempDir dir;
  const std::string out = (dir / "out.txt").string();
  ASSERT_EQ(std::system((std::string(testing_support::kTestTodayEnv) + " " + TLVX_BINARY +
                         " --version > '" + out + "'")
                            .c_str()),
            0);
  EXPECT_EQ(testing_support::ReadFile(out), "TALLIVEX 1.10\n");
  ASSERT_EQ(std::system((std::string(testing_support::kTestTodayEnv) + " " + TLVX_BINARY +
                         " --help > '" + out + "'")
                            .c_str()),
            0);
  EXPECT_NE(testing_support::ReadFile(out).find("--replay SCRIPT"), std::string::npos);
}

}  // namespace
