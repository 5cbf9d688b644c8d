// However a run of the program ends, WinMain gives back what it took for
// the run: the custom controls are released once, and afterwards nothing
// holds the master pair or the journal (the database library was shut down).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app_test_support.h"
#include "platform/clock/clock.h"
#include "platform/softc/journal_format.h"
#include "platform/win/model.h"
#include "platform/win/modules.h"
#include "platform/win/presenter.h"
#include "platform/win/winmain.h"
#include "support/param_names.h"
#include "support/replay_harness.h"
#include "support/scoped_state.h"

namespace app_test {
namespace {

using testing_support::TempDir;

// Closes the main window at once; a question is answered with OK, which is
// no Yes.
class ClosingPresenter : public platform::Presenter {
 public:
  void RunMainLoop(platform::Window& mainWindow) override { platform::user::Close(mainWindow); }
  void RunModal(platform::Window& dialog) override { platform::user::PressEscape(dialog); }
  int ShowMessageBox(const platform::MessageBoxRequest&) override { return IDOK; }
  std::optional<std::string> ChooseFile(HWND, const std::string&) override { return {}; }
};

enum class Books { kNone, kSound, kTableHeld, kIndexDamaged, kJournalDamaged };

// Garbage, then a whole operation that writes a blank into the master
// file's header: a journal damaged before a record it cannot trust.
std::string DamagedJournal() {
  softc::JournalEntry entry;
  entry.path = "ACCOUNTS.DBF";
  entry.size = 162;
  entry.ranges.push_back({12, std::string(1, '\0')});
  return "garbage" + softc::EncodeJournalRecord(1, {entry});
}

struct EndCase {
  const char* label;
  Books books;
  const char* commandLine;
  int status;
};
void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.label;
}

class RunEnd : public testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, GivesBackWhatTheRunTook) {
  const EndCase& c = GetParam();
  TempDir dir;
  if (c.books != Books::kNone) {
    ASSERT_EQ(testing_support::RunReplay(dir.path(), "").exitStatus, 0);
  }
  if (c.books == Books::kIndexDamaged) {
    std::ofstream(dir / "ACCOUNTS.NTX", std::ios::binary | std::ios::trunc) << "not an index";
  }
  if (c.books == Books::kJournalDamaged) {
    std::ofstream(dir / "TALLIVEX.JNL", std::ios::binary | std::ios::trunc) << DamagedJournal();
  }
  std::unique_ptr<ExclusiveLock> anotherCopy;
  if (c.books == Books::kTableHeld) {
    anotherCopy = std::make_unique<ExclusiveLock>(dir / "ACCOUNTS.DBF");
    ASSERT_TRUE(anotherCopy->held());
  }

  ClosingPresenter presenter;
  int status = -1;
  int freed = -1;
  {
    testing_support::ScopedDirectory inDir(dir.path());
    platform::SetTodayOverride(testing_support::kTestToday);
    platform::ResetModel();
    platform::SetPresenter(&presenter);
    std::string commandLine = c.commandLine;
    status = WinMain(1, 0, commandLine.data(), 1);
    freed = platform::FreedModules();
    platform::SetPresenter(nullptr);
    platform::ResetModel();
    platform::SetTodayOverride(std::nullopt);
  }
  anotherCopy.reset();

  EXPECT_EQ(status, c.status);
  EXPECT_EQ(freed, 1);
  for (const char* file : {"ACCOUNTS.DBF", "ACCOUNTS.NTX", "TALLIVEX.JNL"}) {
    if (std::filesystem::exists(dir / file)) {
      EXPECT_TRUE(IsFree(dir / file)) << file;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RunEnd,
    testing::Values(EndCase{"FirstStart", Books::kNone, "", 0},
                    EndCase{"MainWindowClosed", Books::kSound, "", 0},
                    EndCase{"CheckWithoutBooks", Books::kNone, "--check", 1},
                    EndCase{"Check", Books::kSound, "--check", 0},
                    EndCase{"Export", Books::kSound, "--export exported", 0},
                    EndCase{"MasterTableHeldByAnotherCopy", Books::kTableHeld, "", 1},
                    EndCase{"DamagedIndexNotChecked", Books::kIndexDamaged, "", 1},
                    EndCase{"DamagedJournalNotChecked", Books::kJournalDamaged, "", 1},
                    EndCase{"DamagedJournalChecked", Books::kJournalDamaged, "--check", 1},
                    EndCase{"DamagedJournalRepaired", Books::kJournalDamaged, "--check --repair",
                            0}),
    testing_support::ReadableParamName());

}  // namespace
}  // namespace app_test
