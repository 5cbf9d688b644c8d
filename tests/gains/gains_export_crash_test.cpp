// File/Export with the gains files, killed before each of its file calls
// in turn: the folder then holds whole files of the export only. And the
// order of its calls, which is what a power loss can keep: every file's
// bytes synced before it gets its name, the folder synced after the last.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gains_books.h"
#include "platform/csv/csv_write_hooks.h"
#include "support/test_books.h"

namespace gains_test {
namespace {

using analysis_test::AnalysisBooks;
namespace fs = std::filesystem;

const char* const kExport = "menu 121\ntype 901 \"out\"\nclick 1\nanswer ok\n";

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = testing_support::ReadFile(entry.path());
  return files;
}

// The export of the two funds' books run to its end.
std::map<std::string, std::string> WholeExport() {
  AnalysisBooks books;
  TwoFundBooks(books);
  const auto result = books.Run(kExport);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  return FilesIn(books.dir() / "out");
}

TEST(GainsExportCrash, KilledBeforeAnyCallLeavesOnlyWholeFiles) {
  const std::map<std::string, std::string> whole = WholeExport();
  ASSERT_TRUE(whole.count("gains-2025.csv") && whole.count("gains-2026.csv"));
  constexpr int kKilled = 42;
  for (long n = 1;; ++n) {
    AnalysisBooks books;
    TwoFundBooks(books);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::ExitBeforeCsvMutation(n, kKilled);
      ::_exit(books.Run(kExport).exitStatus);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    for (const auto& [name, text] : FilesIn(books.dir() / "out")) {
      if (name.front() == '.') continue;  // a part not yet named
      ASSERT_TRUE(whole.count(name)) << "killed before call " << n << ": " << name;
      EXPECT_EQ(text, whole.at(name)) << "killed before call " << n << ": " << name;
    }
    if (WEXITSTATUS(status) == kKilled) continue;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FilesIn(books.dir() / "out"), whole);
    EXPECT_GT(n, 4 * static_cast<long>(whole.size()));  // each file was killed in its calls
    break;
  }
}

TEST(GainsExportCrash, EveryFileIsSyncedBeforeItIsNamedAndTheFolderAfter) {
  AnalysisBooks books;
  TwoFundBooks(books);
  std::vector<platform::CsvMutation> log;
  platform::RecordCsvMutations(&log);
  const auto result = books.Run(kExport);
  platform::RecordCsvMutations(nullptr);
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const std::map<std::string, std::string> whole = FilesIn(books.dir() / "out");

  using platform::CsvMutation;
  std::map<std::string, std::string> written;  // by part name
  std::set<std::string> synced, named;
  for (const CsvMutation& m : log) {
    switch (m.kind) {
      case CsvMutation::Create:
        written[m.name].clear();
        synced.erase(m.name);
        break;
      case CsvMutation::Write:
        written[m.name] += m.bytes;
        synced.erase(m.name);
        break;
      case CsvMutation::SyncFile:
        synced.insert(m.name);
        break;
      case CsvMutation::Rename:
        ASSERT_TRUE(synced.count(m.name)) << m.name << " named before its bytes were synced";
        ASSERT_TRUE(whole.count(m.target)) << m.target;
        EXPECT_EQ(written[m.name], whole.at(m.target)) << m.target;
        named.insert(m.target);
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(named.size(), whole.size());
  // The folder's entries are synced after the last of them is named.
  bool folderSynced = false;
  for (const CsvMutation& m : log) {
    if (m.kind == CsvMutation::Rename) folderSynced = false;
    if (m.kind == CsvMutation::SyncFolder && fs::path(m.name) == books.dir() / "out")
      folderSynced = true;
  }
  EXPECT_TRUE(folderSynced);
  EXPECT_TRUE(named.count("gains-2025.csv") && named.count("gains-2026.csv"));
}

}  // namespace
}  // namespace gains_test
