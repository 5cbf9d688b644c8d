// The folder chooser: the path chosen fills the caller's buffer whole, or
// the buffer stays as it was (cancelled, or a path it has no room for,
// which is never cut into the name of another folder).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_presenter.h"
#include "platform/win/windows.h"

namespace {

struct FolderCase {
  const char* name;
  std::optional<std::string> chosen;
  BOOL result;
  const char* buffer;  // after the call
  bool problem;        // a problem told to the presenter
};

class FolderChooser : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderChooser, FillsTheBufferWholeOrLeavesIt) {
  const FolderCase& c = GetParam();
  platform_test::FakePresenter presenter;
  presenter.file = c.chosen;
  char path[16] = "before";
  EXPECT_EQ(BrowseForFolder(nullptr, "/home/me", path, sizeof path), c.result);
  EXPECT_STREQ(path, c.buffer);
  ASSERT_FALSE(presenter.events.empty());
  EXPECT_EQ(presenter.events[0], "folderdialog /home/me");
  const bool problem = presenter.events.back().rfind("problem ", 0) == 0;
  EXPECT_EQ(problem, c.problem) << presenter.events.back();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FolderChooser,
    testing::Values(FolderCase{"Cancelled", std::nullopt, FALSE, "before", false},
                    FolderCase{"Fits", std::string("/home/me/out"), TRUE, "/home/me/out", false},
                    FolderCase{"FitsExactly", std::string("/home/me/out/ab"), TRUE,
                               "/home/me/out/ab", false},
                    FolderCase{"OneTooLong", std::string("/home/me/out/abc"), FALSE, "before",
                               true}),
    [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

TEST(FolderChooserWithoutPresenter, Cancels) {
  char path[16] = "before";
  EXPECT_EQ(BrowseForFolder(nullptr, "/home/me", path, sizeof path), FALSE);
  EXPECT_STREQ(path, "before");
}

}  // namespace
