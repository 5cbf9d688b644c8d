// The automatic backups: the day's zip before its first change, holding the
// books as they were; kept by the rotation over many days; made on demand
// by tlvx --backup; and never a partial zip under its name after a crash.

#include "history/auto_backup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>

#include "history/backup_rotation.h"
#include "history/history_flows.h"
#include "history/zip_image.h"
#include "platform/clock/clock.h"
#include "support/independent_readers.h"
#include "support/scoped_state.h"

namespace history_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using testing_support::FolderImage;

int Day(int y, int m, int d) {
  return static_cast<int>(sys_days(year(y) / m / d).time_since_epoch().count());
}

std::string ZipName(int day) {
  const year_month_day date{sys_days(days(day))};
  char name[32];
  std::snprintf(name, sizeof name, "%04d-%02u-%02u.zip", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return name;
}

// The zips of backup/auto by name, and anything else found there.
FolderImage AutoFolder(const fs::path& dir) {
  if (!fs::is_directory(dir / "backup/auto")) return {};
  return testing_support::ReadFolderFiles(dir / "backup/auto");
}

std::set<std::string> ZipNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : AutoFolder(dir))
    if (name.ends_with(".zip")) names.insert(name);
  return names;
}

// What a backup must hold: the tables, indexes and the history, nothing else.
FolderImage BookFilesWithHistory(const fs::path& dir) {
  FolderImage files;
  for (auto& [name, bytes] : testing_support::ReadFolderFiles(dir)) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string ext = lower.size() > 4 ? lower.substr(lower.size() - 4) : "";
    if (name == "TLVXHIST.LOG" || ext == ".dbf" || ext == ".ntx" || ext == ".nav" || ext == ".nax")
      files.emplace(name, bytes);
  }
  return files;
}

std::optional<history::ZipEntries> ZipAt(const fs::path& file) {
  return history::ReadZip(testing_support::ReadFile(file));
}

// The rule, stated over the calendar of the standard library.
std::set<int> ExpectedKept(const std::set<int>& had, int today) {
  const auto monday = [](int day) {
    const sys_days d{days(day)};
    return (d - (weekday(d) - Monday)).time_since_epoch().count();
  };
  const auto month = [](int day) {
    const year_month_day d{sys_days(days(day))};
    return static_cast<int>(d.year()) * 12 + static_cast<int>(static_cast<unsigned>(d.month()));
  };
  std::set<int> kept;
  int rank = 0;
  for (auto it = had.rbegin(); it != had.rend(); ++it, ++rank) {
    const int d = *it;
    bool newestOfWeek = true, newestOfMonth = true;
    for (const int other : had) {
      if (other <= d) continue;
      if (monday(other) == monday(d)) newestOfWeek = false;
      if (month(other) == month(d)) newestOfMonth = false;
    }
    const long weeksBack = (monday(today) - monday(d)) / 7;
    const int monthsBack = month(today) - month(d);
    if (rank < 7 || (newestOfWeek && weeksBack >= 1 && weeksBack <= 5) ||
        (newestOfMonth && monthsBack >= 1 && monthsBack <= 12))
      kept.insert(d);
  }
  return kept;
}

struct RotationCase {
  const char* name;
  std::set<int> days;
  int today;
  std::set<int> kept;
};

TEST(BackupRotation, KeepsTheNewestDaysThenOneAWeekThenOneAMonth) {
  const std::vector<RotationCase> cases = {
      {"ten days in a row: the 7 newest and the newest of the week before last",
       {Day(2026, 12, 13), Day(2026, 12, 14), Day(2026, 12, 15), Day(2026, 12, 16),
        Day(2026, 12, 17), Day(2026, 12, 18), Day(2026, 12, 19), Day(2026, 12, 20),
        Day(2026, 12, 21), Day(2026, 12, 22)},
       Day(2026, 12, 22),
       {Day(2026, 12, 13), Day(2026, 12, 16), Day(2026, 12, 17), Day(2026, 12, 18),
        Day(2026, 12, 19), Day(2026, 12, 20), Day(2026, 12, 21), Day(2026, 12, 22)}},
      {"months back: the newest of each of the 12 before this one",
       {Day(2025, 10, 15), Day(2025, 11, 20), Day(2025, 12, 25), Day(2026, 1, 10), Day(2026, 1, 31),
        Day(2026, 11, 30), Day(2026, 12, 14), Day(2026, 12, 15), Day(2026, 12, 16),
        Day(2026, 12, 17), Day(2026, 12, 18), Day(2026, 12, 19), Day(2026, 12, 20),
        Day(2026, 12, 21), Day(2026, 12, 22)},
       Day(2026, 12, 22),
       {Day(2025, 12, 25), Day(2026, 1, 31), Day(2026, 11, 30), Day(2026, 12, 16),
        Day(2026, 12, 17), Day(2026, 12, 18), Day(2026, 12, 19), Day(2026, 12, 20),
        Day(2026, 12, 21), Day(2026, 12, 22)}},
      {"a rare user: the 7 newest whatever their age",
       {Day(2024, 1, 1), Day(2024, 6, 1), Day(2025, 1, 1), Day(2025, 3, 1), Day(2025, 6, 1),
        Day(2025, 9, 1), Day(2026, 1, 1), Day(2026, 6, 1)},
       Day(2026, 12, 22),
       {Day(2024, 6, 1), Day(2025, 1, 1), Day(2025, 3, 1), Day(2025, 6, 1), Day(2025, 9, 1),
        Day(2026, 1, 1), Day(2026, 6, 1)}},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history::BackupsToKeep(c.days, c.today), c.kept);
    EXPECT_EQ(ExpectedKept(c.days, c.today), c.kept);
  }
}

class AutoBackup : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::BuildBooks(dir_.path(), {{"abc", 3}});
    ASSERT_EQ(testing_support::RunReplay(dir_.path(), "").exitStatus, 0);
  }
  void TearDown() override { platform::SetTodayOverride(std::nullopt); }

  testing_support::TempDir dir_;
};

TEST_F(AutoBackup, TheDaysFirstChangeKeepsTheBooksAsTheyWereAndTheNextOnesLeaveIt) {
  const FolderImage before = BookFilesWithHistory(dir_.path());
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(testing_support::RunReplay(dir_.path(), kDeposit).exitStatus, 0);
  const fs::path zip = dir_.path() / "backup/auto/2026-12-22.zip";
  EXPECT_EQ(AutoFolder(dir_.path()).size(), 1u);
  const std::optional<history::ZipEntries> kept = ZipAt(zip);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(FolderImage(kept->begin(), kept->end()), before);

  // A second change the same day: the morning's backup stays as it was.
  const std::string first = testing_support::ReadFile(zip);
  ASSERT_EQ(testing_support::RunReplay(dir_.path(), kDeposit).exitStatus, 0);
  EXPECT_EQ(testing_support::ReadFile(zip), first);
  // The next day's first change backs up the books of both deposits.
  const FolderImage evening = BookFilesWithHistory(dir_.path());
  ASSERT_NE(evening, before);
  ASSERT_EQ(testing_support::RunReplay(dir_.path(), kDeposit, {2026, 12, 23}).exitStatus, 0);
  const std::optional<history::ZipEntries> next = ZipAt(dir_.path() / "backup/auto/2026-12-23.zip");
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(FolderImage(next->begin(), next->end()), evening);
}

TEST_F(AutoBackup, TheRotationOver400DaysKeepsExactlyTheSetTheRuleGives) {
  testing_support::ScopedDirectory inBooks(dir_.path());
  const int first = Day(2026, 1, 1);
  std::set<int> had;
  for (int i = 0; i < 400; ++i) {
    // Some days see no change: every fifth, and three weeks of holiday.
    if (i % 5 == 3 || (i >= 150 && i < 171)) continue;
    const int today = first + i;
    platform::SetTodayOverride(platform::CivilDateOfDayNumber(today));
    history::BackUpBeforeFirstChange();
    had.insert(today);
    std::set<std::string> expected;
    for (const int day : ExpectedKept(had, today)) expected.insert(ZipName(day));
    ASSERT_EQ(ZipNames(dir_.path()), expected) << "day " << i;
  }
  EXPECT_EQ(AutoFolder(dir_.path()).size(), ZipNames(dir_.path()).size()) << "nothing else left";
}

TEST_F(AutoBackup, TheCommandMakesOneNowInPlaceOfTheDaysEarlierOne) {
  testing_support::TempDir scratch;
  const std::vector<std::string> command{"--data-dir", dir_.path().string(), "--backup"};
  const testing_support::ReaderRun made =
      testing_support::RunProgram(TLVX_BINARY, command, scratch.path());
  ASSERT_EQ(made.status, 0) << made.errors;
  const fs::path zip = dir_.path() / "backup/auto/2026-12-22.zip";
  const std::optional<history::ZipEntries> first = ZipAt(zip);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(FolderImage(first->begin(), first->end()), BookFilesWithHistory(dir_.path()));

  ASSERT_EQ(testing_support::RunReplay(dir_.path(), kDeposit).exitStatus, 0);
  const testing_support::ReaderRun again =
      testing_support::RunProgram(TLVX_BINARY, command, scratch.path());
  ASSERT_EQ(again.status, 0) << again.errors;
  const std::optional<history::ZipEntries> second = ZipAt(zip);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, *first);
  EXPECT_EQ(FolderImage(second->begin(), second->end()), BookFilesWithHistory(dir_.path()));
  EXPECT_EQ(AutoFolder(dir_.path()).size(), 1u);
}

TEST_F(AutoBackup, NoBooksNoBackup) {
  testing_support::TempDir empty;
  testing_support::TempDir scratch;
  const testing_support::ReaderRun run = testing_support::RunProgram(
      TLVX_BINARY, {"--data-dir", empty.path().string(), "--backup"}, scratch.path());
  EXPECT_NE(run.status, 0);
  EXPECT_FALSE(fs::exists(empty.path() / "backup"));
}

// A crash of the day's first deposit, while its backup is made and the
// rotation drops the oldest: the books as before or after the deposit, and
// in backup/auto only whole zips, between the old set and the new.
class AutoBackupCrash : public testing::Test {
 protected:
  void SetUp() override {
    TempDir start;
    testing_support::BuildBooks(start.path(), {{"abc", 3}});
    ASSERT_EQ(testing_support::RunReplay(start.path(), "").exitStatus, 0);
    books_ = BookFilesWithHistory(start.path());
    // Eight earlier days of backups, the oldest of them one the rotation drops.
    fs::create_directories(start.path() / "backup/auto");
    const std::optional<std::string> old = history::MakeZip({{"ACCOUNTS.DBF", "old"}}, 0);
    ASSERT_TRUE(old.has_value());
    for (int d = 12; d <= 19; ++d) {
      const int day = Day(2026, 12, d);
      oldSet_.insert(ZipName(day));
      testing_support::WriteFile(start.path() / "backup/auto" / ZipName(day), *old);
    }
    before_ = testing_support::ReadFolder(start.path());
    TempDir finished;
    testing_support::WriteFolder(finished.path(), before_);
    ASSERT_EQ(testing_support::RunReplay(finished.path(), kDeposit).exitStatus, 0);
    after_ = BookFilesWithHistory(finished.path());
    newSet_ = ZipNames(finished.path());
    ASSERT_EQ(newSet_.count("2026-12-22.zip"), 1u);
    ASSERT_EQ(newSet_.count("2026-12-12.zip"), 0u) << "the rotation drops the oldest";
  }

  using TempDir = testing_support::TempDir;

  void CheckRecovered(const fs::path& dir, bool committed, const std::string& crash) {
    SCOPED_TRACE(crash);
    ASSERT_EQ(testing_support::RunReplay(dir, "").exitStatus, 0);
    const FolderImage books = BookFilesWithHistory(dir);
    if (books != after_) {
      EXPECT_FALSE(committed) << "a committed deposit was lost";
      EXPECT_EQ(books, books_) << "neither the books before the deposit nor after it";
    }
    for (const auto& [name, bytes] : AutoFolder(dir)) {
      if (!name.ends_with(".zip")) continue;
      const std::optional<history::ZipEntries> zip = history::ReadZip(bytes);
      ASSERT_TRUE(zip.has_value()) << name << " is no whole zip";
      if (name == "2026-12-22.zip") {
        EXPECT_EQ(FolderImage(zip->begin(), zip->end()), books_) << "today's zip";
      }
      EXPECT_TRUE(oldSet_.count(name) != 0 || newSet_.count(name) != 0) << name;
    }
    for (const std::string& name : newSet_) {
      if (name != "2026-12-22.zip") {
        EXPECT_EQ(AutoFolder(dir).count(name), 1u) << name << " lost";
      }
    }
  }

  FolderImage before_, books_, after_;
  std::set<std::string> oldSet_, newSet_;
};

TEST_F(AutoBackupCrash, KilledBeforeEveryCall) {
  const int kills = testing_support::KillBeforeEachCall(
      before_, kDeposit, [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      });
  // The backup's folder, part file, write, sync, rename and removal come first.
  EXPECT_GT(kills, 8);
}

TEST_F(AutoBackupCrash, PowerLostAnywhere) {
  size_t images = 0;
  testing_support::LosePowerAtEachImage(
      before_, kDeposit,
      [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      },
      &images);
  EXPECT_GT(images, 8u);
}

// A day's backup that cannot be written (a file where the backups' folder
// should be) lets the change go on, and is told once a run.
TEST(DaysBackupFailure, IsToldOnceAndTheChangeGoesOn) {
  testing_support::TempDir dir;
  testing_support::BuildBooks(dir.path(), {{"abc", 3}});
  ASSERT_EQ(testing_support::RunReplay(dir.path(), "").exitStatus, 0);
  testing_support::WriteFile(dir.path() / "backup", "not a folder");
  const FolderImage before = BookFiles(dir.path());
  // The day's first change is told; the second, in the same run, is not.
  std::string toldOnce = kDeposit;
  const std::string stored = "click 1\n";
  toldOnce.insert(toldOnce.find(stored) + stored.size(), "answer ok\n");
  const testing_support::ReplayResult run =
      testing_support::RunReplay(dir.path(), toldOnce + kDeposit);
  const std::string told =
      "message \"The day's backup could not be written into backup/auto/2026-12-22.zip: ";
  size_t messages = 0;
  for (size_t at = run.transcript.find(told); at != std::string::npos;
       at = run.transcript.find(told, at + 1))
    ++messages;
  EXPECT_EQ(messages, 1u) << run.transcript;
  EXPECT_NE(run.transcript.find("\"BACKUP NOT MADE\""), std::string::npos) << run.transcript;
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  const FolderImage after = BookFiles(dir.path());
  EXPECT_NE(after, before);
  // Both deposits are in the books: two records more than the three.
  const testing_support::ReplayResult list =
      testing_support::RunReplay(dir.path(), kOpen + "expect rows 601 5\nclick 2\n");
  EXPECT_EQ(list.exitStatus, 0) << list.transcript;
  EXPECT_EQ(testing_support::ReadFile(dir.path() / "backup"), "not a folder");
}

}  // namespace
}  // namespace history_test
