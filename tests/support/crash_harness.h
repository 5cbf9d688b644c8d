#pragma once
// Crash tests of a user operation through the whole program: the run is
// killed before each of its mutating file calls in turn, or its calls are
// replayed onto a copy of the books with any unsynced part lost, as a power
// loss may leave them. After each crash the program starts again (which
// completes or drops what the journal holds) and the books must be exactly
// as before or as after the operation, and agree with themselves
// (books_checks.h); once the operation's commit was synced they must be as
// after it.
//
// Use, for any write path of the program:
//   CrashCheck check([](const auto& dir) { BuildBooks(dir, {{"abc", 3}}); },
//                    {"menu 101\nfile \"!abc.dbf\"\n..."});
//   check.KillBeforeEveryCall();   // gtest failures name the call
//   check.LosePowerEverywhere();
// The steps run one after the other in one session of the program, from
// its main window, in a folder set up by the first argument (the program is
// started once on it first, so that the journal exists); each step is one
// user operation, and the run without a crash must end with status 0. With
// several steps, the books after a crash must be as before or as after
// some of the steps, and after at least as many as had been committed.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_calls/fault_hooks.h"
#include "support/books_checks.h"
#include "support/replay_harness.h"
#include "support/test_files.h"

namespace testing_support {

// The script run in a child process that dies before its mutating call
// number `call` (counting from 1). A commit is a sync of the journal after
// a record was written into it: from then on the operation is durable.
struct KilledRun {
  int status = -1;  // the child's exit status: kKilledStatus when killed
  bool killed = false;
  int commits = 0;  // commits whose journal sync had been made
};
inline constexpr int kKilledStatus = 42;
KilledRun RunKilledBefore(const std::filesystem::path& dir, const std::string& script, long call);

// Every mutating call and sync of the script's run, in order.
std::vector<file_calls::FileCall> RecordRun(const std::filesystem::path& dir,
                                            const std::string& script);

// What a power loss can leave of a run that started from `before` in dir:
// for each prefix of the log, the files with (a) every call of the prefix,
// (b) every call but one not yet synced, (c) only one file's unsynced calls,
// (d) no unsynced call. A write or truncation is synced by a later sync of
// its file; a creation, removal or rename of a file or a folder by a later
// sync of the folder that holds it. Images that came out alike are given
// once, with the longest prefix that made them.
struct CrashImage {
  FolderImage files;
  size_t prefix = 0;  // calls of the log before the power went
  int commits = 0;    // commits' journal syncs in the prefix
};
std::vector<CrashImage> PowerLossImages(const FolderImage& before, const std::filesystem::path& dir,
                                        const std::vector<file_calls::FileCall>& log);

// For crashes checked a test's own way: the script run on `before` (in a
// scratch folder), killed before each of its mutating calls in turn, or
// each image a power loss can leave of its run; after each crash `check`
// gets the folder, whether a commit had been synced, and the crash in
// words. They stop at the first failure of the test and return how many
// crashes were checked (KillBeforeEachCall) or how many images left a
// synced commit (LosePowerAtEachImage, the images into *count).
using RecoveryCheck =
    std::function<void(const std::filesystem::path& dir, bool committed, const std::string& crash)>;
int KillBeforeEachCall(const FolderImage& before, const std::string& script,
                       const RecoveryCheck& check);
int LosePowerAtEachImage(const FolderImage& before, const std::string& script,
                         const RecoveryCheck& check, size_t* count);

class CrashCheck {
 public:
  using SetUp = std::function<void(const std::filesystem::path&)>;
  CrashCheck(const SetUp& setUp, std::vector<std::string> steps);

  // Both return the number of crashes checked.
  int KillBeforeEveryCall();
  int LosePowerEverywhere();

  // The books before the steps, and after each of them.
  const std::vector<BooksContents>& states() const { return states_; }

 private:
  // Starts the program on the crashed books and checks them: they must be
  // as after `done` steps or more.
  void CheckRecovered(const std::filesystem::path& dir, int done, const std::string& crash);

  std::string script_;
  TempDir start_;
  FolderImage beforeFiles_;
  std::vector<BooksContents> states_;
};

}  // namespace testing_support
