// File/Export with the gains files, killed before each of its file calls
// in turn: the folder then holds whole files of the export only. And the
// order of its calls, which is what a power loss can keep: every file's
// bytes synced before it gets its name, the folder synced after the last.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gains_books.h"
#include "platform/file_calls/fault_hooks.h"
#include "support/test_books.h"

namespace gains_test {
namespace {

using analysis_test::AnalysisBooks;
namespace fs = std::filesystem;

// The export in either form of its files: commas and decimal points, or
// semicolons and decimal commas.
const char* const kExports[] = {
    "menu 121\ntype 901 \"out\"\nclick 1\nanswer ok\n",
    "menu 121\ntype 901 \"out\"\nselect 903 1\nclick 1\nanswer ok\n",
};

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = testing_support::ReadFile(entry.path());
  return files;
}

// The export of the two funds' books run to its end.
std::map<std::string, std::string> WholeExport(const char* kExport) {
  AnalysisBooks books;
  TwoFundBooks(books);
  const auto result = books.Run(kExport);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  return FilesIn(books.dir() / "out");
}

TEST(GainsExportCrash, KilledBeforeAnyCallLeavesOnlyWholeFiles) {
  for (const char* kExport : kExports) {
    SCOPED_TRACE(kExport);
    const std::map<std::string, std::string> whole = WholeExport(kExport);
    ASSERT_TRUE(whole.count("gains-2025.csv") && whole.count("gains-2026.csv"));
    constexpr int kKilled = 42;
    for (long n = 1;; ++n) {
      AnalysisBooks books;
      TwoFundBooks(books);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        file_calls::ExitBeforeCall(n, kKilled);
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
}

TEST(GainsExportCrash, EveryFileIsSyncedBeforeItIsNamedAndTheFolderAfter) {
  for (const char* kExport : kExports) {
    SCOPED_TRACE(kExport);
    AnalysisBooks books;
    TwoFundBooks(books);
    std::vector<file_calls::FileCall> log;
    file_calls::RecordFileCalls([&log](const file_calls::FileCall& call) { log.push_back(call); });
    const auto result = books.Run(kExport);
    file_calls::RecordFileCalls({});
    ASSERT_EQ(result.exitStatus, 0) << result.transcript;
    const std::map<std::string, std::string> whole = FilesIn(books.dir() / "out");

    using K = file_calls::FileCallKind;
    std::map<std::string, std::string> written;  // by part name
    std::set<std::string> synced, named;
    for (const file_calls::FileCall& m : log) {
      switch (m.kind) {
        case K::kCreate:
          written[m.path].clear();
          synced.erase(m.path);
          break;
        case K::kWrite:
          written[m.path].resize(std::max<size_t>(written[m.path].size(), m.offset));
          written[m.path].replace(m.offset, m.bytes.size(), m.bytes);
          synced.erase(m.path);
          break;
        case K::kSync:
          synced.insert(m.path);
          break;
        case K::kRename: {
          const std::string target = fs::path(m.target).filename().string();
          ASSERT_TRUE(synced.count(m.path)) << m.path << " named before its bytes were synced";
          ASSERT_TRUE(whole.count(target)) << target;
          EXPECT_EQ(written[m.path], whole.at(target)) << target;
          named.insert(target);
          break;
        }
        default:
          break;
      }
    }
    EXPECT_EQ(named.size(), whole.size());
    // The folder's entries are synced after the last of them is named.
    bool folderSynced = false;
    for (const file_calls::FileCall& m : log) {
      if (m.kind == K::kRename) folderSynced = false;
      if (m.kind == K::kSyncFolder && fs::path(m.path) == books.dir() / "out") folderSynced = true;
    }
    EXPECT_TRUE(folderSynced);
    EXPECT_TRUE(named.count("gains-2025.csv") && named.count("gains-2026.csv"));
    // The form chosen is the form written.
    const bool semicolons = std::string(kExport).find("select 903 1") != std::string::npos;
    EXPECT_EQ(whole.at("funds.csv").rfind(semicolons ? "Fund;File;" : "Fund,File,", 0), 0u);
  }
}

}  // namespace
}  // namespace gains_test
