// Restore Backup: the books given a backup's files byte for byte, as one
// operation Undo takes back, after a zip of the books as they were; a
// backup with a name that is no plain file of the books, or too large, or
// cut short, refused with nothing written; killed or powered off anywhere,
// the books as before or as the backup, never between.

#include <gtest/gtest.h>

#include <optional>

#include "history/backup_list.h"
#include "history/backup_restore.h"
#include "history/history_flows.h"
#include "history/zip_image.h"
#include "support/independent_readers.h"
#include "support/replay_harness.h"
#include "support/scoped_state.h"

namespace history_test {
namespace {

namespace fs = std::filesystem;
using testing_support::FolderImage;
using testing_support::RunReplay;
using testing_support::TempDir;

const std::string kDayZip = "backup/auto/2026-12-22.zip";
const std::string kNewFund = "menu 102\nexpect dialog NEWFUND\ntype 101 \"new\"\nclick 1\n";

// The zip's files, the history left out: what a restore gives the books.
FolderImage ZipBooks(const fs::path& zip) {
  std::optional<history::ZipEntries> entries = history::ReadZip(testing_support::ReadFile(zip));
  if (!entries) return {};
  entries->erase("TLVXHIST.LOG");
  return FolderImage(entries->begin(), entries->end());
}

testing_support::ReaderRun Restore(const fs::path& dir, const std::string& backup) {
  TempDir scratch;
  return testing_support::RunProgram(
      TLVX_BINARY, {"--data-dir", dir.string(), "--restore", (dir / backup).string()},
      scratch.path());
}

// Books whose day's backup holds one deposit fewer and no fund !new.
class RestoreBackup : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::BuildBooks(dir_.path(), {{"abc", 3}});
    ASSERT_EQ(RunReplay(dir_.path(), "").exitStatus, 0);
    backedUp_ = BookFiles(dir_.path());
    ASSERT_EQ(RunReplay(dir_.path(), kDeposit + kNewFund).exitStatus, 0);
    ASSERT_EQ(ZipBooks(dir_.path() / kDayZip), backedUp_);
    now_ = BookFiles(dir_.path());
    ASSERT_NE(now_, backedUp_);
  }
  TempDir dir_;
  FolderImage backedUp_, now_;
};

TEST_F(RestoreBackup, TheCommandGivesTheBooksTheZipByteForByteAndUndoTakesItBack) {
  const testing_support::ReaderRun run = Restore(dir_.path(), kDayZip);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(BookFiles(dir_.path()), backedUp_);
  std::string said;
  for (const std::string& line : run.lines) said += line + "\n";
  said += run.errors;
  EXPECT_NE(said.find("The books were restored from backup/auto/2026-12-22.zip: 6 files replaced "
                      "(!abc.dbf, !abc.nav, !abc.nax, !abc.ntx, ACCOUNTS.DBF, ACCOUNTS.NTX) and 6 "
                      "files removed (!new.dbf, !new.nav, !new.nax, !new.ntx, FUNDINFO.DBF, "
                      "FUNDINFO.NTX)."),
            std::string::npos)
      << said;
  // The books as they were, in a zip the rotation leaves alone.
  EXPECT_EQ(ZipBooks(dir_.path() / "backup/auto/2026-12-22-1.zip"), now_);

  const std::vector<std::string> items = MenuItemsAfter(dir_.path(), "");
  EXPECT_NE(std::find(items.begin(), items.end(),
                      "  item 140 \"&Undo Restore of backup/auto/2026-12-22.zip\""),
            items.end())
      << testing::PrintToString(items);
  ASSERT_EQ(RunReplay(dir_.path(), kUndo).exitStatus, 0);
  EXPECT_EQ(BookFiles(dir_.path()), now_);
  ASSERT_EQ(RunReplay(dir_.path(), kRedo).exitStatus, 0);
  EXPECT_EQ(BookFiles(dir_.path()), backedUp_);
}

TEST_F(RestoreBackup, ACheckBooksCopyReplacesOnlyTheFilesItHolds) {
  fs::create_directories(dir_.path() / "backup/20261222-101500");
  // Its copy of a damaged journal stays a copy.
  testing_support::WriteFile(dir_.path() / "backup/20261222-101500/TALLIVEX.JNL", "damaged");
  testing_support::WriteFile(dir_.path() / "backup/20261222-101500/!abc.dbf",
                             backedUp_.at("!abc.dbf"));
  const testing_support::ReaderRun run = Restore(dir_.path(), "backup/20261222-101500");
  ASSERT_EQ(run.status, 0) << run.errors;
  FolderImage expected = now_;
  expected["!abc.dbf"] = backedUp_.at("!abc.dbf");
  EXPECT_EQ(BookFiles(dir_.path()), expected);
}

TEST_F(RestoreBackup, TheSameBooksAgainChangeNothing) {
  ASSERT_EQ(Restore(dir_.path(), kDayZip).status, 0);
  const FolderImage restored = testing_support::ReadFolder(dir_.path());
  const testing_support::ReaderRun again = Restore(dir_.path(), kDayZip);
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_EQ(testing_support::ReadFolder(dir_.path()), restored);
}

struct RefusedCase {
  const char* name;
  history::ZipEntries entries;  // none: the valid zip cut short
  const char* said;
  bool withMaster = true;  // the entries with the master file
};
void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

class RestoreRefused : public RestoreBackup, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RestoreRefused, NothingIsWrittenAndTheFaultIsNamed) {
  const RefusedCase& c = GetParam();
  const std::string zip = testing_support::ReadFile(dir_.path() / kDayZip);
  std::string bytes = zip.substr(0, zip.size() / 2);
  if (!c.entries.empty()) {
    history::ZipEntries entries = c.entries;
    if (c.withMaster) entries.emplace("ACCOUNTS.DBF", backedUp_.at("ACCOUNTS.DBF"));
    const std::optional<std::string> made = history::MakeZip(entries, 0);
    ASSERT_TRUE(made.has_value());
    bytes = *made;
  }
  testing_support::WriteFile(dir_.path() / "backup/auto/2026-12-20.zip", bytes);
  const FolderImage before = testing_support::ReadFolder(dir_.path());
  const testing_support::ReaderRun run = Restore(dir_.path(), "backup/auto/2026-12-20.zip");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("Nothing was changed."), std::string::npos) << run.errors;
  EXPECT_EQ(testing_support::ReadFolder(dir_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RestoreRefused,
    testing::Values(
        RefusedCase{"parent", {{"../!abc.dbf", "x"}}, "its entry \"../!abc.dbf\" is no file"},
        RefusedCase{"folder", {{"sub/!abc.dbf", "x"}}, "its entry \"sub/!abc.dbf\" is no file"},
        RefusedCase{"absolute", {{"/tmp/!abc.dbf", "x"}}, "its entry \"/tmp/!abc.dbf\" is no"},
        RefusedCase{"backslash", {{"..\\!abc.dbf", "x"}}, "its entry \"..\\!abc.dbf\" is no"},
        RefusedCase{"not kept", {{"notes.txt", "x"}}, "its entry \"notes.txt\" is no file"},
        RefusedCase{"hidden", {{".x.dbf", "x"}}, "its entry \".x.dbf\" is no file"},
        RefusedCase{"cut short", {}, "it is no zip file, or it is cut short or damaged"},
        RefusedCase{
            "only the history", {{"TLVXHIST.LOG", "x"}}, "it holds no file of the books", false}),
    [](const testing::TestParamInfo<RefusedCase>& param) {
      std::string name = param.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// Sizes are read from the zip's directory, before anything is unpacked.
TEST(RestoreSizes, AZipThatUnpacksBeyondTheLimitIsRefusedBeforeUnpacking) {
  TempDir dir;
  const std::optional<std::string> zip =
      history::MakeZip({{"!abc.dbf", std::string(4096, '\0')}, {"!abc.ntx", "x"}}, 0);
  ASSERT_TRUE(zip.has_value());
  ASSERT_LT(zip->size(), 1024u) << "zeros pack small";
  testing_support::WriteFile(dir.path() / "big.zip", *zip);
  const testing_support::ScopedDirectory here(dir.path());
  const history::BackupContents refused = history::ReadBackupContents("big.zip", 4096);
  EXPECT_FALSE(refused.readable);
  EXPECT_NE(refused.refusal.find("its files come to more than"), std::string::npos)
      << refused.refusal;
  const history::BackupContents fits = history::ReadBackupContents("big.zip", 4097);
  ASSERT_TRUE(fits.readable) << fits.refusal;
  EXPECT_EQ(fits.files.at("!abc.dbf"), std::string(4096, '\0'));
}

// The dialog: the day's zip and a Check Books copy, newest first, each with
// its day, size and funds; the chosen one restored after a yes.
TEST_F(RestoreBackup, TheDialogListsTheBackupsNewestFirstAndRestoresTheChosenOne) {
  fs::create_directories(dir_.path() / "backup/20261223-101500");
  testing_support::WriteFile(dir_.path() / "backup/20261223-101500/!abc.dbf", "x");
  std::string zipSize = std::to_string(fs::file_size(dir_.path() / kDayZip));
  for (int at = static_cast<int>(zipSize.size()) - 3; at > 0; at -= 3)
    zipSize.insert(static_cast<size_t>(at), ",");
  const testing_support::ReplayResult run = RunReplay(
      dir_.path(),
      "menu 123\nexpect dialog RESTORE\n"
      "expect text 1230 \"2 backups of the books, the newest first.\"\n"
      "expect rows 1231 2\n"
      "expect row 1231 0 \"12/23/26 10:15:00  backup/20261223-101500  1 bytes  !abc.dbf\"\n"
      "expect row 1231 1 \"12/22/26  backup/auto/2026-12-22.zip  " +
          zipSize +
          " bytes  !abc.dbf\"\n"
          "select 1231 1\nclick 1232\n"
          "expect message \"Restore the books from backup/auto/2026-12-22.zip?\\nThe books as "
          "they are are backed up first, and Undo takes the restore back.\" \"Restore Backup\"\n"
          "answer yes\nanswer ok\n");
  ASSERT_EQ(run.exitStatus, 0) << run.transcript;
  EXPECT_EQ(BookFiles(dir_.path()), backedUp_) << run.transcript;
}

TEST(RestoreDialog, SaysSoWhenThereIsNoBackup) {
  TempDir dir;
  testing_support::BuildBooks(dir.path(), {{"abc", 3}});
  const testing_support::ReplayResult run =
      RunReplay(dir.path(),
                "menu 123\nexpect dialog RESTORE\n"
                "expect text 1230 \"There are no backups of the books yet.\"\n"
                "expect rows 1231 0\nclick 1232\n"
                "expect message \"Choose the backup to restore.\" \"Restore Backup\"\n"
                "answer ok\nclick 2\n");
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
}

const std::string kRestoreDayZip =
    "menu 123\nexpect dialog RESTORE\nselect 1231 0\nclick 1232\nanswer yes\nanswer ok\n";

// Killed before every call and powered off anywhere, in the restore and in
// its undo: the books as before or as after, never between.
class RestoreCrash : public RestoreBackup {
 protected:
  void Check(const fs::path& dir, bool committed, const std::string& crash, const FolderImage& from,
             const FolderImage& to) {
    SCOPED_TRACE(crash);
    ASSERT_EQ(RunReplay(dir, "").exitStatus, 0);
    const FolderImage books = BookFiles(dir);
    if (books != to) {
      EXPECT_FALSE(committed) << "a committed step was lost";
      EXPECT_EQ(books, from) << "neither the books before nor after";
    }
  }
  testing_support::RecoveryCheck Restoring() {
    return [this](const fs::path& dir, bool committed, const std::string& crash) {
      Check(dir, committed, crash, now_, backedUp_);
    };
  }
  // The folder after the restore, for its undo.
  FolderImage Restored() {
    TempDir copy;
    testing_support::WriteFolder(copy.path(), testing_support::ReadFolder(dir_.path()));
    EXPECT_EQ(RunReplay(copy.path(), kRestoreDayZip).exitStatus, 0);
    EXPECT_EQ(BookFiles(copy.path()), backedUp_);
    return testing_support::ReadFolder(copy.path());
  }
  testing_support::RecoveryCheck Undoing() {
    return [this](const fs::path& dir, bool committed, const std::string& crash) {
      Check(dir, committed, crash, backedUp_, now_);
    };
  }
};

TEST_F(RestoreCrash, KilledBeforeEveryCall) {
  EXPECT_GT(testing_support::KillBeforeEachCall(testing_support::ReadFolder(dir_.path()),
                                                kRestoreDayZip, Restoring()),
            8);
}

TEST_F(RestoreCrash, PowerLostAnywhere) {
  size_t images = 0;
  testing_support::LosePowerAtEachImage(testing_support::ReadFolder(dir_.path()), kRestoreDayZip,
                                        Restoring(), &images);
  EXPECT_GT(images, 0u);
}

TEST_F(RestoreCrash, UndoKilledBeforeEveryCall) {
  EXPECT_GT(testing_support::KillBeforeEachCall(Restored(), kUndo, Undoing()), 4);
}

TEST_F(RestoreCrash, UndoPowerLostAnywhere) {
  size_t images = 0;
  testing_support::LosePowerAtEachImage(Restored(), kUndo, Undoing(), &images);
  EXPECT_GT(images, 0u);
}

}  // namespace
}  // namespace history_test
