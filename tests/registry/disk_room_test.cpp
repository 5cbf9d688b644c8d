// A deposit on a nearly full disk: the books take the room a change needs
// (in whole blocks), give back what they reserved once it is on disk, and a
// disk too full for the change refuses it at the write, before anything is
// committed, with the books as they were.

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_calls/fault_hooks.h"
#include "registry_flows.h"
#include "support/books_files.h"

namespace registry_test {
namespace {

namespace fs = std::filesystem;
using testing_support::BooksBytes;
using testing_support::TempDir;

constexpr uint64_t kKiB = 1024;

const std::string kDeposit =
    OpenRegistry("!abc.dbf") +
    "click 203\nexpect dialog TRANSFORM\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\n"
    "expect dialog TRANSLIST\n" +
    ExpectText(611, "100.00") + "click 2\n";

// The room each file of the folder takes on the disk is no more than its
// size rounded up to whole blocks: nothing reserved is left behind.
void ExpectNoRoomLeftReserved(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    struct stat st {};
    ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
    if (!S_ISREG(st.st_mode)) continue;
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    const uint64_t blocks = (size + file_calls::kBlockSize - 1) / file_calls::kBlockSize;
    EXPECT_LE(static_cast<uint64_t>(st.st_blocks) * 512, blocks * file_calls::kBlockSize)
        << entry.path().filename() << " of " << size << " bytes";
  }
}

class DiskRoom : public testing::Test {
 protected:
  void SetUp() override { RunFlow(dir_.path(), NewFund("abc")); }
  void TearDown() override { file_calls::ClearFreeSpaceLimit(); }
  TempDir dir_;
};

TEST_F(DiskRoom, ADepositNeedsOnlyTheRoomItTakes) {
  file_calls::LimitFreeSpace(76 * kKiB);
  const auto result = RunFlow(dir_.path(), kDeposit);
  EXPECT_TRUE(result.LinesStartingWith("message ").empty()) << result.transcript;
  file_calls::ClearFreeSpaceLimit();
  ExpectNoRoomLeftReserved(dir_.path());
}

TEST_F(DiskRoom, AFullDiskRefusesTheDepositAndChangesNothing) {
  const auto before = BooksBytes(dir_.path());
  file_calls::LimitFreeSpace(0);
  const auto result =
      testing_support::RunReplay(dir_.path(), OpenRegistry("!abc.dbf") +
                                                  "click 203\ntype 702 \"100\"\ntype 703 \"8\"\n"
                                                  "click 1\nanswer ok\nclick 2\nclick 2\n");
  file_calls::ClearFreeSpaceLimit();
  const auto messages = result.LinesStartingWith("message ");
  ASSERT_EQ(messages.size(), 1u) << result.transcript;
  EXPECT_NE(messages[0].find("could not be stored in "), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("nothing was changed"), std::string::npos) << messages[0];
  EXPECT_EQ(BooksBytes(dir_.path()), before);
  EXPECT_EQ(fs::file_size(dir_ / "TALLIVEX.JNL"), 0u);
}

// The same on a real file system of a few hundred KiB, filled to 76 KiB of
// room (it needs root, to mount an image; without it the test is skipped).
class MountedImage {
 public:
  explicit MountedImage(const fs::path& at) : mount_(at / "disk") {
    const fs::path image = at / "disk.img";
    fs::create_directory(mount_);
    const std::string make = "truncate -s 2M '" + image.string() + "' && mkfs.ext4 -q -F -b 4096 " +
                             "-m 0 -O ^has_journal '" + image.string() + "' >/dev/null 2>&1";
    mounted_ = ::geteuid() == 0 && std::system(make.c_str()) == 0 &&
               std::system(("mount -o loop '" + image.string() + "' '" + mount_.string() +
                            "' >/dev/null 2>&1")
                               .c_str()) == 0;
  }
  ~MountedImage() {
    if (mounted_) std::system(("umount '" + mount_.string() + "'").c_str());
  }
  MountedImage(const MountedImage&) = delete;
  MountedImage& operator=(const MountedImage&) = delete;
  bool mounted() const { return mounted_; }
  const fs::path& path() const { return mount_; }

  // Fills the disk until `room` bytes are free: a filler file, made shorter
  // while the blocks its own bookkeeping takes leave less.
  void LeaveRoom(uint64_t room) const {
    const fs::path filler = mount_ / "filler";
    ASSERT_GT(Free(), room);
    uint64_t size = Free() - room;
    for (int tries = 0; tries < 8; ++tries) {
      std::ofstream(filler, std::ios::trunc) << std::string(size, 'f');
      ::sync();
      const uint64_t now = Free();
      if (now == room) break;
      size = now < room ? size - (room - now) : size + (now - room);
    }
    ASSERT_EQ(Free(), room);
  }

 private:
  uint64_t Free() const {
    struct statvfs vfs {};
    EXPECT_EQ(::statvfs(mount_.c_str(), &vfs), 0);
    return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  }

  fs::path mount_;
  bool mounted_ = false;
};

TEST(DiskRoomOnAnImage, ADepositFitsIn76KiB) {
  TempDir dir;
  MountedImage disk(dir.path());
  if (!disk.mounted()) GTEST_SKIP() << "no small file system could be mounted here";
  const fs::path books = disk.path() / "books";
  fs::create_directory(books);
  RunFlow(books, NewFund("abc"));
  disk.LeaveRoom(76 * kKiB);
  const auto result = RunFlow(books, kDeposit);
  EXPECT_TRUE(result.LinesStartingWith("message ").empty()) << result.transcript;
  ExpectNoRoomLeftReserved(books);
}

}  // namespace
}  // namespace registry_test
