// Writing CSV files into a folder: RFC 4180 text that reads back as it was
// given, nothing overwritten, and no named file ever half written, whether
// the process is killed or the power fails at any point.

#include "platform/csv/csv_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/csv/csv_file.h"
#include "platform/file_calls/fault_hooks.h"
#include "support/replay_harness.h"

namespace {

namespace fs = std::filesystem;
using file_calls::FileCall;
using file_calls::FileCallKind;
using platform::CsvFolder;
using platform::CsvFolderProblem;
using platform::CsvLine;
using platform::CsvRows;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(CsvLine, QuotesOnlyWhereTheFieldNeedsIt) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"2024-01-02", "12.34"}, "2024-01-02,12.34\r\n"},
      {{"a,b", "say \"hi\""}, "\"a,b\",\"say \"\"hi\"\"\"\r\n"},
      {{"two\nlines", "cr\r"}, "\"two\nlines\",\"cr\r\"\r\n"},
      {{" lead", "trail ", ""}, "\" lead\",\"trail \",\r\n"},
      {{"Épargne €"}, "Épargne €\r\n"},
  };
  for (const auto& [fields, line] : cases) EXPECT_EQ(CsvLine(fields), line);
}

TEST(CsvLine, QuotesWhereTheFieldHoldsItsOwnSeparator) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"1216,322", "a.b"}, "1216,322;a.b\r\n"},
      {{"a;b", "\ttab", "tab\t"}, "\"a;b\";\"\ttab\";\"tab\t\"\r\n"},
      {{"in\"side", "x"}, "\"in\"\"side\";x\r\n"},
      {{";", "", "\n"}, "\";\";;\"\n\"\r\n"},
  };
  for (const auto& [fields, line] : cases) EXPECT_EQ(CsvLine(fields, ';'), line);
}

TEST(CsvLine, RowsAppendedToATextAreTheLinesOneAfterTheOther) {
  std::string text = "kept\r\n";
  platform::AppendCsvLine(text, {"a,b", "say \"hi\""});
  platform::AppendCsvLine(text, {" lead", ""});
  EXPECT_EQ(text, "kept\r\n\"a,b\",\"say \"\"hi\"\"\"\r\n\" lead\",\r\n");
}

TEST(CsvFolder, WhatIsWrittenReadsBackAsItWasGiven) {
  TempDir dir;
  const CsvRows rows = {{"Date", "Type", "Note"},
                        {"2024-01-02", "Deposit", "a, \"quoted\" note"},
                        {"2024-01-03", "", " two\r\nlines "}};
  CsvFolder folder;
  ASSERT_TRUE(folder.Open((dir / "out").string()).ok());
  ASSERT_TRUE(folder.Write("a.csv", rows).ok());
  ASSERT_TRUE(folder.Sync().ok());
  const auto back = platform::ReadCsvFile((dir / "out" / "a.csv").string(), ',');
  ASSERT_EQ(back.problem, platform::CsvProblem::None);
  CsvRows read;
  for (const auto& row : back.rows) read.push_back(row.fields);
  EXPECT_EQ(read, rows);
  EXPECT_EQ(folder.written(), std::vector<std::string>{"a.csv"});
}

TEST(CsvFolder, NeverWritesOverAnything) {
  TempDir dir;
  WriteFile(dir / "file", "");
  fs::create_directory(dir / "busy");
  WriteFile(dir / "busy" / "old.csv", "keep");
  CsvFolder busy;
  EXPECT_EQ(busy.Open((dir / "busy").string()).problem, CsvFolderProblem::NotEmpty);
  CsvFolder onFile;
  EXPECT_EQ(onFile.Open((dir / "file").string()).problem, CsvFolderProblem::NotAFolder);
  CsvFolder nowhere;
  EXPECT_EQ(nowhere.Open((dir / "no" / "such").string()).problem, CsvFolderProblem::CannotCreate);

  // A name that turns up after the folder was found empty, even a link to
  // another file, stays as it is.
  WriteFile(dir / "victim", "precious");
  fs::create_directory(dir / "out");
  CsvFolder folder;
  ASSERT_TRUE(folder.Open((dir / "out").string()).ok());
  fs::create_symlink(dir / "victim", dir / "out" / "funds.csv");
  EXPECT_EQ(folder.Write("funds.csv", {{"x"}}).problem, CsvFolderProblem::Exists);
  EXPECT_EQ(ReadFile(dir / "victim"), "precious");
  ASSERT_TRUE(folder.Write("a.csv", {{"x"}}).ok());
  EXPECT_EQ(folder.Write("a.csv", {{"y"}}).problem, CsvFolderProblem::Exists);
  EXPECT_EQ(ReadFile(dir / "out" / "a.csv"), "x\r\n");
  for (const char* bad : {"", ".", "..", "../escape.csv"})
    EXPECT_EQ(folder.Write(bad, {{"x"}}).problem, CsvFolderProblem::BadName) << bad;
  EXPECT_FALSE(fs::exists(dir / "escape.csv"));
  EXPECT_FALSE(fs::exists(dir / "out" / ".a.csv.part"));
}

TEST(CsvFolder, DiscardTakesBackOnlyWhatItMade) {
  TempDir dir;
  {
    CsvFolder made;
    ASSERT_TRUE(made.Open((dir / "new").string()).ok());
    ASSERT_TRUE(made.Write("a.csv", {{"x"}}).ok());
    made.Discard();
  }
  EXPECT_FALSE(fs::exists(dir / "new"));
  fs::create_directory(dir / "given");
  CsvFolder given;
  ASSERT_TRUE(given.Open((dir / "given").string()).ok());
  ASSERT_TRUE(given.Write("a.csv", {{"x"}}).ok());
  given.Discard();
  EXPECT_TRUE(fs::is_directory(dir / "given"));
  EXPECT_TRUE(fs::is_empty(dir / "given"));
}

// The work of the crash tests: two files into a new folder.
const std::map<std::string, CsvRows> kFiles = {
    {"a.csv", {{"Date", "NAV"}, {"2024-01-02", "12.34"}}},
    {"b.csv", {{"Date", "Type"}, {"2024-01-03", "Deposit, \"cash\""}}},
};

std::string TextOf(const CsvRows& rows) {
  std::string text;
  for (const auto& row : rows) text += CsvLine(row);
  return text;
}

// The two ways of writing them: one file after another, or all written
// before the first is synced.
enum class Way { kOneByOne, kTogether };
constexpr Way kWays[] = {Way::kOneByOne, Way::kTogether};
const char* NameOf(Way way) {
  return way == Way::kOneByOne ? "one by one" : "together";
}

bool WriteBoth(const fs::path& folderPath, Way way) {
  CsvFolder folder;
  if (!folder.Open(folderPath.string()).ok()) return false;
  if (way == Way::kTogether) {
    std::vector<platform::CsvFileText> texts;
    for (const auto& [name, rows] : kFiles) texts.push_back({name, TextOf(rows)});
    if (!folder.WriteTexts(texts).ok()) return false;
    return folder.Sync().ok();
  }
  for (const auto& [name, rows] : kFiles) {
    if (!folder.Write(name, rows).ok()) return false;
  }
  return folder.Sync().ok();
}

// Every named file of the folder holds its whole text.
void ExpectOnlyWholeFiles(const std::map<std::string, std::string>& entries,
                          const std::string& when) {
  for (const auto& [name, text] : entries) {
    if (name.front() == '.') continue;  // a temporary file left over
    ASSERT_TRUE(kFiles.count(name)) << when << ": " << name;
    EXPECT_EQ(text, TextOf(kFiles.at(name))) << when << ": " << name;
  }
}

TEST(CsvFolderCrash, KilledBeforeAnyCallLeavesOnlyWholeFiles) {
  for (const Way way : kWays) {
    SCOPED_TRACE(NameOf(way));
    constexpr int kKilled = 42;
    for (long n = 1;; ++n) {
      TempDir dir;
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        file_calls::ExitBeforeCall(n, kKilled);
        ::_exit(WriteBoth(dir / "out", way) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      const testing_support::FolderImage entries =
          fs::exists(dir / "out") ? testing_support::ReadFolderFiles(dir / "out")
                                  : testing_support::FolderImage{};
      ExpectOnlyWholeFiles(entries, "killed before call " + std::to_string(n));
      if (WEXITSTATUS(status) == kKilled) continue;
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(entries.size(), kFiles.size());
      EXPECT_GT(n, 6);  // the run did get killed at each of its calls before
      break;
    }
  }
}

// A model of what a power loss keeps: file contents as far as their last
// sync, any part of the bytes written since; folder entries as far as the
// folder's last sync, and any of the changes since, in their order.
struct Inode {
  std::string synced, written;
};
struct Model {
  std::vector<Inode> inodes;
  std::map<std::string, int> entries, syncedEntries;
  std::vector<FileCall> entryChanges;  // since the folder's last sync
};

std::string NameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

void ApplyEntryChange(std::map<std::string, int>& entries, const FileCall& m, int inode) {
  if (m.kind == FileCallKind::kCreate) {
    entries[NameOf(m.path)] = inode;
  } else if (m.kind == FileCallKind::kRename) {
    auto it = entries.find(NameOf(m.path));
    if (it == entries.end()) return;
    entries[NameOf(m.target)] = it->second;
    entries.erase(NameOf(m.path));
  } else if (m.kind == FileCallKind::kRemove) {
    entries.erase(NameOf(m.path));
  }
}

TEST(CsvFolderCrash, PowerLossAfterAnyCallLeavesOnlyWholeFiles) {
  for (const Way way : kWays) {
    SCOPED_TRACE(NameOf(way));
    TempDir dir;
    std::vector<FileCall> log;
    file_calls::RecordFileCalls([&log](const FileCall& call) { log.push_back(call); });
    const bool written = WriteBoth(dir / "out", way);
    file_calls::RecordFileCalls({});
    ASSERT_TRUE(written);

    for (std::size_t cut = 0; cut <= log.size(); ++cut) {
      Model model;
      std::vector<int> createdInode;  // per entry change, the inode it made
      for (std::size_t i = 0; i < cut; ++i) {
        const FileCall& m = log[i];
        switch (m.kind) {
          case FileCallKind::kCreate:
            model.inodes.push_back({});
            [[fallthrough]];
          case FileCallKind::kRename:
          case FileCallKind::kRemove:
            ApplyEntryChange(model.entries, m, static_cast<int>(model.inodes.size()) - 1);
            model.entryChanges.push_back(m);
            createdInode.push_back(static_cast<int>(model.inodes.size()) - 1);
            break;
          case FileCallKind::kWrite: {
            Inode& inode = model.inodes[static_cast<std::size_t>(model.entries.at(NameOf(m.path)))];
            ASSERT_EQ(m.offset, inode.written.size());
            inode.written += m.bytes;
            break;
          }
          case FileCallKind::kSync: {
            Inode& inode = model.inodes[static_cast<std::size_t>(model.entries.at(NameOf(m.path)))];
            inode.synced = inode.written;
            break;
          }
          case FileCallKind::kSyncFolder:
            if (m.path == (dir / "out").string()) {
              model.syncedEntries = model.entries;
              model.entryChanges.clear();
              createdInode.clear();
            }
            break;
          default:
            break;
        }
      }
      // Every subset of the unsynced entry changes, every inode cut at none,
      // half or all of its unsynced bytes.
      const std::size_t changes = model.entryChanges.size();
      ASSERT_LT(changes, 16u);
      for (unsigned kept = 0; kept < (1u << changes); ++kept) {
        std::map<std::string, int> entries = model.syncedEntries;
        for (std::size_t i = 0; i < changes; ++i) {
          if (kept & (1u << i)) ApplyEntryChange(entries, model.entryChanges[i], createdInode[i]);
        }
        for (int share : {0, 1, 2}) {
          std::map<std::string, std::string> contents;
          for (const auto& [name, inode] : entries) {
            const Inode& in = model.inodes[static_cast<std::size_t>(inode)];
            const std::size_t extra = in.written.size() - in.synced.size();
            contents[name] = in.written.substr(
                0, in.synced.size() + extra * static_cast<std::size_t>(share) / 2);
          }
          ExpectOnlyWholeFiles(contents, "power lost after call " + std::to_string(cut));
          if (cut == log.size()) {
            EXPECT_EQ(contents.size(), kFiles.size());
          }
        }
      }
    }
  }
}

// Files written together, one of them refused at each of its calls in
// turn: the call fails, no temporary file is left, and what was named
// before the refusal is all that Discard has to take back.
TEST(CsvFolder, FilesWrittenTogetherStopAtTheFirstRefusalAndLeaveNoParts) {
  const std::vector<platform::CsvFileText> texts = {
      {"a.csv", "1\r\n"}, {"b.csv", "2\r\n"}, {"c.csv", "3\r\n"}};
  const struct {
    FileCallKind kind;
    const char* refused;
    std::vector<std::string> named;  // before the refusal
  } cases[] = {
      {FileCallKind::kCreate, ".b.csv.part", {}},
      {FileCallKind::kWrite, ".c.csv.part", {}},
      {FileCallKind::kSync, ".a.csv.part", {}},
      {FileCallKind::kSync, ".c.csv.part", {"a.csv", "b.csv"}},
      {FileCallKind::kRename, ".b.csv.part", {"a.csv"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    TempDir dir;
    CsvFolder folder;
    ASSERT_TRUE(folder.Open((dir / "out").string()).ok());
    file_calls::FailCalls(c.kind, c.refused, EIO);
    const auto result = folder.WriteTexts(texts);
    file_calls::ClearCallFailures();
    EXPECT_EQ(result.problem, CsvFolderProblem::WriteFailed);
    EXPECT_EQ(folder.written(), c.named);
    std::vector<std::string> present;
    for (const auto& entry : fs::directory_iterator(dir / "out"))
      present.push_back(entry.path().filename().string());
    std::sort(present.begin(), present.end());
    EXPECT_EQ(present, c.named);
    for (const std::string& name : c.named)
      EXPECT_EQ(ReadFile(dir / "out" / name), texts[name[0] - 'a'].text);
    folder.Discard();
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
  // Written whole, they read back as given, and a name taken is refused.
  TempDir dir;
  CsvFolder folder;
  ASSERT_TRUE(folder.Open((dir / "out").string()).ok());
  ASSERT_TRUE(folder.WriteTexts(texts).ok());
  for (const auto& t : texts) EXPECT_EQ(ReadFile(dir / "out" / t.name), t.text);
  EXPECT_EQ(folder.WriteTexts({{"b.csv", "again"}}).problem, CsvFolderProblem::Exists);
  EXPECT_EQ(ReadFile(dir / "out" / "b.csv"), "2\r\n");
  EXPECT_EQ(folder.WriteTexts({{"../x.csv", "x"}}).problem, CsvFolderProblem::BadName);
  EXPECT_FALSE(fs::exists(dir / "out" / ".b.csv.part"));
}

}  // namespace
