// The file calls: whole writes, failures that name the call, the error and
// the file and change nothing, the kill at an exact changing call, the
// recorder, and a disk with only so much room.

#include "platform/file_calls/file_calls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_calls/fault_hooks.h"
#include "support/replay_harness.h"
#include "support/scoped_state.h"

namespace {

namespace fs = std::filesystem;
using file_calls::FileCall;
using file_calls::FileCallKind;
using file_calls::Status;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// A plain file of the folder, open for reading and writing.
class OpenFile {
 public:
  OpenFile(const fs::path& path, const std::string& bytes) : path_(path.string()) {
    WriteFile(path, bytes);
    opened_ = file_calls::OpenLocked(path_, O_RDWR);
    EXPECT_TRUE(opened_.status) << opened_.status.Text();
  }
  ~OpenFile() {
    if (opened_.fd >= 0) file_calls::Close(opened_.fd, path_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return opened_.fd; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  file_calls::Opened opened_;
};

class FileCalls : public testing::Test {
 protected:
  void TearDown() override {
    file_calls::ClearCallFailures();
    file_calls::ClearFreeSpaceLimit();
    file_calls::RecordFileCalls({});
  }
  TempDir dir_;
};

TEST_F(FileCalls, AWriteIsWholeAndAReadPastTheEndFails) {
  OpenFile file(dir_ / "f", "");
  std::string big(3 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(file_calls::WriteAt(file.fd(), file.path(), 5, big.data(), big.size()));
  EXPECT_EQ(ReadFile(dir_ / "f"), std::string(5, '\0') + big);
  std::string back(big.size(), ' ');
  ASSERT_TRUE(file_calls::ReadAt(file.fd(), file.path(), 5, back.data(), back.size()));
  EXPECT_EQ(back, big);
  const Status past = file_calls::ReadAt(file.fd(), file.path(), 6, back.data(), back.size());
  EXPECT_EQ(past.error, ENODATA);
  EXPECT_EQ(past.call, FileCallKind::kRead);
}

// Each changing call, refused as armed: the failure names the call, the
// system's error and the file, and the file is as it was.
TEST_F(FileCalls, ARefusedCallNamesWhatFailedAndChangesNothing) {
  struct Case {
    FileCallKind kind;
    std::function<Status(const OpenFile&)> call;
    const char* text;
  } cases[] = {
      {FileCallKind::kWrite,
       [](const OpenFile& f) { return file_calls::WriteAt(f.fd(), f.path(), 0, "xyz", 3); },
       "cannot write"},
      {FileCallKind::kTruncate,
       [](const OpenFile& f) { return file_calls::Truncate(f.fd(), f.path(), 1); },
       "cannot truncate"},
      {FileCallKind::kSync,
       [](const OpenFile& f) { return file_calls::Sync(f.fd(), f.path(), false); }, "cannot sync"},
      {FileCallKind::kRemove, [](const OpenFile& f) { return file_calls::Remove(f.path()); },
       "cannot remove"},
      {FileCallKind::kRename,
       [](const OpenFile& f) {
         return file_calls::RenameWithoutReplacing(f.path(), f.path() + "2");
       },
       "cannot rename"},
      {FileCallKind::kRename,
       [](const OpenFile& f) { return file_calls::RenameReplacing(f.path(), f.path() + "2"); },
       "cannot rename"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OpenFile file(dir_ / "f", "abcdef");
    file_calls::FailCalls(c.kind, "f", EIO);
    const Status failed = c.call(file);
    file_calls::ClearCallFailures();
    EXPECT_EQ(failed.call, c.kind);
    EXPECT_EQ(failed.error, EIO);
    EXPECT_EQ(failed.Text(), std::string(c.text) + " " + file.path() + ": Input/output error");
    EXPECT_EQ(ReadFile(dir_ / "f"), "abcdef");
    EXPECT_FALSE(fs::exists(dir_ / "f2"));
  }
}

TEST_F(FileCalls, ARenameReplacesAFileOnlyWhenAskedTo) {
  WriteFile(dir_ / "a", "new");
  WriteFile(dir_ / "b", "old");
  const Status renamed =
      file_calls::RenameWithoutReplacing((dir_ / "a").string(), (dir_ / "b").string());
  EXPECT_EQ(renamed.error, EEXIST);
  EXPECT_EQ(ReadFile(dir_ / "b"), "old");
  EXPECT_EQ(ReadFile(dir_ / "a"), "new");
  // The replacing rename, for a whole file made beside its name, takes the
  // name over: the name holds the new file, the old one is gone.
  ASSERT_TRUE(file_calls::RenameReplacing((dir_ / "a").string(), (dir_ / "b").string()));
  EXPECT_EQ(ReadFile(dir_ / "b"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a"));
}

// The process ends before the changing call of the number armed; opens and
// reads are not counted.
TEST_F(FileCalls, TheKillComesBeforeTheChangingCallOfItsNumber) {
  constexpr int kKilled = 42;
  const std::string path = (dir_ / "f").string();
  auto work = [&path] {
    const file_calls::Opened made = file_calls::Create(path, O_RDWR | O_EXCL);  // 1
    char byte = 0;
    file_calls::ReadAt(made.fd, path, 0, &byte, 1);
    file_calls::WriteAt(made.fd, path, 0, "ab", 2);  // 2
    file_calls::Open(path, O_RDONLY);
    file_calls::Sync(made.fd, path, false);          // 3
    file_calls::WriteAt(made.fd, path, 2, "cd", 2);  // 4
  };
  const std::vector<std::string> left = {"", "ab", "ab", "abcd"};
  for (long call = 1; call <= 5; ++call) {
    SCOPED_TRACE(call);
    fs::remove(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      file_calls::ExitBeforeCall(call, kKilled);
      work();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), call <= 4 ? kKilled : 0);
    EXPECT_EQ(fs::exists(path), call > 1);
    if (call > 1) {
      EXPECT_EQ(ReadFile(path), left[static_cast<size_t>(call - 2)]);
    }
  }
}

TEST_F(FileCalls, TheRecorderSeesEachChangeThatWasMadeWithItsAbsolutePath) {
  testing_support::ScopedDirectory inDir(dir_.path());
  std::vector<FileCall> calls;
  file_calls::RecordFileCalls([&calls](const FileCall& call) { calls.push_back(call); });
  ASSERT_TRUE(file_calls::MakeFolder("sub"));
  const file_calls::Opened made = file_calls::Create("sub/./f", O_RDWR | O_EXCL);
  ASSERT_TRUE(made.status);
  ASSERT_TRUE(file_calls::WriteAt(made.fd, "sub/f", 3, "xy", 2));
  EXPECT_FALSE(file_calls::MakeFolder("sub"));  // there already: not recorded
  ASSERT_TRUE(file_calls::Close(made.fd, "sub/f"));
  ASSERT_TRUE(file_calls::RenameWithoutReplacing("sub/f", "sub/g"));
  ASSERT_TRUE(file_calls::SyncFolder("sub"));
  file_calls::RecordFileCalls({});
  const std::string sub = (dir_ / "sub").string();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, FileCallKind::kMakeFolder);
  EXPECT_EQ(calls[0].path, sub);
  EXPECT_EQ(calls[1].kind, FileCallKind::kCreate);
  EXPECT_EQ(calls[1].path, sub + "/f");
  EXPECT_EQ(calls[2].kind, FileCallKind::kWrite);
  EXPECT_EQ(calls[2].offset, 3u);
  EXPECT_EQ(calls[2].bytes, "xy");
  EXPECT_EQ(calls[3].kind, FileCallKind::kRename);
  EXPECT_EQ(calls[3].target, sub + "/g");
  EXPECT_EQ(calls[4].kind, FileCallKind::kSyncFolder);
  EXPECT_EQ(calls[4].path, sub);
}

// A disk with three blocks of room: what a file takes is counted in whole
// blocks (a hole as taken); truncations, removals and room given back make
// room again.
TEST_F(FileCalls, ALimitedDiskRefusesWhatItHasNoRoomFor) {
  constexpr uint64_t kBlock = file_calls::kBlockSize;
  OpenFile a(dir_ / "a", "");
  OpenFile b(dir_ / "b", "");
  file_calls::LimitFreeSpace(3 * kBlock);
  const std::string byte = "x";
  auto write = [&byte](const OpenFile& f, uint64_t at) {
    return file_calls::WriteAt(f.fd(), f.path(), at, byte.data(), 1);
  };
  ASSERT_TRUE(write(a, 0));           // a takes a block
  ASSERT_TRUE(write(a, kBlock - 1));  // in the same block
  ASSERT_TRUE(write(b, kBlock));      // b takes two
  const Status full = write(a, kBlock);
  EXPECT_EQ(full.error, ENOSPC);
  EXPECT_EQ(fs::file_size(dir_ / "a"), kBlock) << "nothing of a refused write is made";
  EXPECT_EQ(file_calls::Reserve(a.fd(), a.path(), kBlock, 1).error, ENOSPC);
  ASSERT_TRUE(file_calls::Truncate(b.fd(), b.path(), 1));  // b keeps one block
  ASSERT_TRUE(file_calls::Reserve(a.fd(), a.path(), kBlock, kBlock));
  EXPECT_EQ(write(b, kBlock).error, ENOSPC);
  ASSERT_TRUE(file_calls::GiveBack(a.fd(), a.path(), kBlock));
  ASSERT_TRUE(write(b, kBlock));
  EXPECT_EQ(write(a, kBlock).error, ENOSPC);
  ASSERT_TRUE(file_calls::Remove(b.path()));
  EXPECT_TRUE(write(a, 2 * kBlock));
}

// Room reserved past the end of a file takes space on the disk until it is
// given back; its contents and size stay as they are.
TEST_F(FileCalls, RoomReservedIsGivenBack) {
  OpenFile file(dir_ / "f", std::string(398, 'r'));
  auto taken = [&file] {
    struct stat st {};
    EXPECT_EQ(::fstat(file.fd(), &st), 0);
    return static_cast<uint64_t>(st.st_blocks) * 512;
  };
  const Status reserved = file_calls::Reserve(file.fd(), file.path(), 398, 1 << 20);
  if (file_calls::CannotReserve(reserved)) GTEST_SKIP() << "no room can be reserved here";
  ASSERT_TRUE(reserved) << reserved.Text();
  EXPECT_GE(taken(), 1u << 20);
  ASSERT_TRUE(file_calls::GiveBack(file.fd(), file.path(), 398));
  EXPECT_LE(taken(), file_calls::kBlockSize);
  EXPECT_EQ(ReadFile(dir_ / "f"), std::string(398, 'r'));
}

}  // namespace
