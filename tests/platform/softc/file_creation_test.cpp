// Making a table or an index never replaces a file and never follows a
// symbolic link; a file that could not be written whole is removed again.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/file_calls/fault_hooks.h"
#include "softc_test_util.h"

namespace softc_test {
namespace {

namespace fs = std::filesystem;

struct Maker {
  const char* what;
  std::function<int16_t(const std::string&)> make;
};

const Maker kMakers[] = {
    {"table", [](const std::string& p) { return SCDDCREATE(p.c_str(), 2, kNavLayout, 6); }},
    {"index", [](const std::string& p) { return SCDCCREATE(p.c_str(), 99, "dtos(date)", 8, 0); }},
};

class FileCreation : public LibraryTest {};

TEST_F(FileCreation, NothingThereIsReplacedOrFollowed) {
  const fs::path outside = dir_.path() / "elsewhere";
  fs::create_directory(outside);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> prepare;
  } cases[] = {
      {"a file",
       [](const fs::path& p) {
         WriteBytes(p.string(), {'k', 'e', 'e', 'p'});
       }},
      {"a link to a file elsewhere",
       [&](const fs::path& p) {
         WriteBytes((outside / "target").string(), {'k', 'e', 'e', 'p'});
         fs::create_symlink(outside / "target", p);
       }},
      {"a dangling link", [&](const fs::path& p) { fs::create_symlink(outside / "none", p); }},
  };
  for (const Maker& maker : kMakers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(maker.what) + " over " + c.what);
      const fs::path path = dir_.path() / "new.file";
      fs::remove_all(outside);
      fs::create_directory(outside);
      fs::remove(path);
      c.prepare(path);
      const auto before = fs::symlink_status(path).type();
      EXPECT_EQ(maker.make(path.string()), SC_BADOPEN);
      EXPECT_EQ(fs::symlink_status(path).type(), before);
      if (before == fs::file_type::regular) {
        EXPECT_EQ(ReadBytes(path.string()), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
      }
      // Nothing made or changed where a link points.
      EXPECT_FALSE(fs::exists(outside / "none"));
      if (fs::exists(outside / "target")) {
        EXPECT_EQ(ReadBytes((outside / "target").string()),
                  (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
      }
    }
  }
}

TEST_F(FileCreation, AFileThatCannotBeWrittenIsRemovedAgain) {
  for (const Maker& maker : kMakers) {
    SCOPED_TRACE(maker.what);
    file_calls::FailWritesTo("full.disk");
    EXPECT_EQ(maker.make(Path("full.disk")), SC_WRITEFAIL);
    file_calls::ClearWriteFailures();
    // No empty file that would block the name and open as nothing.
    EXPECT_FALSE(fs::exists(Path("full.disk")));
    EXPECT_EQ(maker.make(Path("full.disk")), SC_SUCCESS);
    fs::remove(Path("full.disk"));
  }
}

}  // namespace
}  // namespace softc_test
