#include "support/crash_harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <stdexcept>

#include "books/books_journal.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using K = file_calls::FileCallKind;

// The books' journal, not the copy of it that a repair keeps in its backup
// folder (backup/DATE-TIME/TALLIVEX.JNL), whose sync commits nothing.
bool IsJournal(const std::string& path) {
  return path.ends_with(std::string("/") + kBooksJournal) &&
         fs::path(path).parent_path().parent_path().filename() != "backup";
}

// Tells, call by call, whether a commit's journal sync has been made: a
// sync of the journal after a record was written into it.
class CommitWatch {
 public:
  void See(const file_calls::FileCall& call) {
    if (!IsJournal(call.path)) return;
    if (call.kind == K::kWrite) written_ = true;
    if (call.kind == K::kTruncate) written_ = false;
    if (call.kind == K::kSync && written_) {
      ++commits_;
      written_ = false;
    }
  }
  int commits() const { return commits_; }

 private:
  bool written_ = false;
  int commits_ = 0;
};

bool ChangesContents(K kind) {
  return kind == K::kWrite || kind == K::kTruncate || kind == K::kCreate || kind == K::kRemove ||
         kind == K::kRename || kind == K::kMakeFolder || kind == K::kRemoveFolder;
}

// Is the call a change of a folder's entries (made durable by a sync of
// that folder) rather than of a file's bytes?
bool ChangesEntries(K kind) {
  return kind != K::kWrite && kind != K::kTruncate;
}

std::string Parent(const std::string& path) {
  return fs::path(path).parent_path().string();
}

// Is the folder that holds `name` (relative to the image) there?
bool HasFolderOf(const FolderImage& files, const std::string& name) {
  const std::string folder = fs::path(name).parent_path().string();
  return folder.empty() || files.count(folder + "/") != 0;
}

void Apply(FolderImage& files, const std::string& name, const file_calls::FileCall& call,
           const std::string& target) {
  auto file = files.find(name);
  switch (call.kind) {
    case K::kWrite:
      if (file == files.end()) return;  // its creation was lost
      if (file->second.size() < call.offset + call.bytes.size())
        file->second.resize(call.offset + call.bytes.size(), '\0');
      file->second.replace(call.offset, call.bytes.size(), call.bytes);
      return;
    case K::kTruncate:
      if (file != files.end()) file->second.resize(call.offset, '\0');
      return;
    case K::kCreate:
      if (HasFolderOf(files, name)) files.try_emplace(name);
      return;
    case K::kRemove:
      files.erase(name);
      return;
    case K::kMakeFolder:
      if (HasFolderOf(files, name)) files.try_emplace(name + "/");
      return;
    case K::kRemoveFolder:
      files.erase(name + "/");
      return;
    case K::kRename:
      if (file == files.end() || !HasFolderOf(files, target)) return;
      files[target] = file->second;
      files.erase(name);
      return;
    default:
      return;
  }
}

// The files of `now` that differ from some state, and after which steps
// they are as they are.
std::string Differences(const BooksContents& now, const std::vector<BooksContents>& states) {
  std::ostringstream out;
  std::set<std::string> names;
  for (const auto& [name, text] : now) names.insert(name);
  for (const BooksContents& state : states)
    for (const auto& [name, text] : state) names.insert(name);
  for (const std::string& name : names) {
    auto in = [&name](const BooksContents& c) {
      auto f = c.find(name);
      return f == c.end() ? std::string("(none)") : f->second;
    };
    std::string as;
    bool differs = false;
    for (size_t i = 0; i < states.size(); ++i) {
      if (in(now) == in(states[i])) {
        as += " " + std::to_string(i);
      } else {
        differs = true;
      }
    }
    if (!differs) continue;
    out << name << " as after steps:" << (as.empty() ? " none" : as) << "\n" << in(now) << "\n";
  }
  return out.str();
}

}  // namespace

KilledRun RunKilledBefore(const fs::path& dir, const std::string& script, long call) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    CommitWatch watch;
    file_calls::ExitBeforeCall(call, kKilledStatus);
    const ReplayResult run =
        RunReplayWatchingFiles(dir, script, [&](const file_calls::FileCall& c, size_t) {
          const int before = watch.commits();
          watch.See(c);
          // The kill may come at the next call: the notice goes at once.
          const char committed = 1;
          if (watch.commits() > before && write(channel[1], &committed, 1) != 1) _exit(99);
        });
    file_calls::ExitBeforeCall(0, 0);
    _exit(run.exitStatus == 0 ? 0 : 97);
  }
  close(channel[1]);
  KilledRun run;
  char c = 0;
  while (read(channel[0], &c, 1) == 1) ++run.commits;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.killed = run.status == kKilledStatus;
  return run;
}

std::vector<file_calls::FileCall> RecordRun(const fs::path& dir, const std::string& script) {
  std::vector<file_calls::FileCall> log;
  const ReplayResult run = RunReplayWatchingFiles(
      dir, script, [&log](const file_calls::FileCall& call, size_t) { log.push_back(call); });
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  return log;
}

std::vector<CrashImage> PowerLossImages(const FolderImage& before, const fs::path& dir,
                                        const std::vector<file_calls::FileCall>& log) {
  const std::string prefix = dir.string() + "/";
  auto name_of = [&prefix](const std::string& path) {
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
  };
  std::map<FolderImage, CrashImage> images;
  CommitWatch watch;
  for (size_t k = 0; k <= log.size(); ++k) {
    if (k > 0) watch.See(log[k - 1]);
    // The calls of the prefix that a power loss may undo.
    std::vector<size_t> unsynced;
    for (size_t i = 0; i < k; ++i) {
      if (!ChangesContents(log[i].kind)) continue;
      const bool entry = ChangesEntries(log[i].kind);
      bool synced = false;
      for (size_t j = i + 1; j < k && !synced; ++j) {
        synced = entry ? log[j].kind == K::kSyncFolder && log[j].path == Parent(log[i].path)
                       : log[j].kind == K::kSync && log[j].path == log[i].path;
      }
      if (!synced) unsynced.push_back(i);
    }
    std::vector<std::set<size_t>> losses{{}, {unsynced.begin(), unsynced.end()}};
    std::set<std::string> paths;
    for (size_t u : unsynced) {
      losses.push_back({u});
      paths.insert(log[u].path);
    }
    for (const std::string& kept : paths) {
      std::set<size_t> lost;
      for (size_t u : unsynced) {
        if (log[u].path != kept) lost.insert(u);
      }
      losses.push_back(lost);
    }
    for (const std::set<size_t>& lost : losses) {
      FolderImage files = before;
      for (size_t i = 0; i < k; ++i) {
        if (lost.count(i) == 0) Apply(files, name_of(log[i].path), log[i], name_of(log[i].target));
      }
      CrashImage& image = images[files];
      image.files = files;
      image.prefix = k;  // prefixes grow: the last one to make it is the longest
      image.commits = watch.commits();
    }
  }
  std::vector<CrashImage> result;
  for (auto& [files, image] : images) result.push_back(std::move(image));
  return result;
}

int KillBeforeEachCall(const FolderImage& before, const std::string& script,
                       const RecoveryCheck& check) {
  TempDir work;
  int kills = 0;
  for (long call = 1; call < 100000 && !testing::Test::HasFailure(); ++call) {
    WriteFolder(work.path(), before);
    const KilledRun run = RunKilledBefore(work.path(), script, call);
    if (!run.killed) {
      EXPECT_EQ(run.status, 0);
      break;
    }
    ++kills;
    check(work.path(), run.commits > 0, "killed before call " + std::to_string(call));
  }
  return kills;
}

int LosePowerAtEachImage(const FolderImage& before, const std::string& script,
                         const RecoveryCheck& check, size_t* count) {
  TempDir run, work;
  WriteFolder(run.path(), before);
  const std::vector<CrashImage> images =
      PowerLossImages(before, run.path(), RecordRun(run.path(), script));
  int acknowledged = 0;
  for (const CrashImage& image : images) {
    if (testing::Test::HasFailure()) break;
    WriteFolder(work.path(), image.files);
    acknowledged += image.commits > 0 ? 1 : 0;
    check(work.path(), image.commits > 0,
          "power lost after " + std::to_string(image.prefix) + " calls");
  }
  *count = images.size();
  return acknowledged;
}

CrashCheck::CrashCheck(const SetUp& setUp, std::vector<std::string> steps) {
  setUp(start_.path());
  // A first start makes the journal, as the books have it once the program ran.
  const ReplayResult first = RunReplay(start_.path(), "");
  EXPECT_EQ(first.exitStatus, 0) << first.transcript;
  beforeFiles_ = ReadFolder(start_.path());
  states_.push_back(ReadBooksContents(start_.path()));
  const auto problems = BooksProblems(start_.path());
  EXPECT_TRUE(problems.empty()) << "the books before: " << problems.front();
  for (const std::string& step : steps) {
    script_ += step;
    TempDir finished;
    WriteFolder(finished.path(), beforeFiles_);
    const ReplayResult run = RunReplay(finished.path(), script_);
    EXPECT_EQ(run.exitStatus, 0) << run.transcript;
    states_.push_back(ReadBooksContents(finished.path()));
    EXPECT_NE(states_.back(), states_[states_.size() - 2]) << "a step changes nothing:\n"
                                                           << run.transcript;
  }
}

void CrashCheck::CheckRecovered(const fs::path& dir, int done, const std::string& crash) {
  SCOPED_TRACE(crash);
  const ReplayResult start = RunReplay(dir, "");
  EXPECT_EQ(start.exitStatus, 0) << start.transcript;
  EXPECT_TRUE(start.LinesStartingWith("message ").empty()) << start.transcript;
  const BooksContents now = ReadBooksContents(dir);
  bool whole = false;
  for (size_t i = static_cast<size_t>(done); i < states_.size(); ++i)
    whole = whole || now == states_[i];
  EXPECT_TRUE(whole) << "not the books as after " << done << " steps or more:\n"
                     << Differences(now, states_);
  for (const std::string& problem : BooksProblems(dir)) ADD_FAILURE() << problem;
}

int CrashCheck::KillBeforeEveryCall() {
  TempDir work;
  int crashes = 0;
  for (long call = 1; call < 100000; ++call) {
    WriteFolder(work.path(), beforeFiles_);
    const KilledRun run = RunKilledBefore(work.path(), script_, call);
    if (!run.killed) {
      EXPECT_EQ(run.status, 0) << "the run without a kill failed";
      break;
    }
    ++crashes;
    CheckRecovered(work.path(), run.commits, "killed before call " + std::to_string(call));
    if (testing::Test::HasFailure()) break;
  }
  return crashes;
}

int CrashCheck::LosePowerEverywhere() {
  TempDir run;
  WriteFolder(run.path(), beforeFiles_);
  const std::vector<file_calls::FileCall> log = RecordRun(run.path(), script_);
  const std::vector<CrashImage> images = PowerLossImages(beforeFiles_, run.path(), log);
  TempDir work;
  int acknowledged = 0;
  for (const CrashImage& image : images) {
    WriteFolder(work.path(), image.files);
    acknowledged += image.commits > 0 ? 1 : 0;
    CheckRecovered(work.path(), image.commits,
                   "power lost after call " + std::to_string(image.prefix) + " of " +
                       std::to_string(log.size()));
    if (testing::Test::HasFailure()) break;
  }
  EXPECT_GT(acknowledged, 0) << "no crash image after the commit";
  return static_cast<int>(images.size());
}

}  // namespace testing_support
