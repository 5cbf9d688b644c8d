// The about box and the picture dialog, as the user works them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app_test_support.h"
#include "support/param_names.h"

namespace app_test {
namespace {

using testing_support::ReplayResult;
using testing_support::RunReplay;
using testing_support::TempDir;

std::string CloseLine(const std::string& dialog, const std::string& result) {
  return "close " + dialog + " " + result;
}

TEST(AboutBox, ShowsTheProgramAndClosesWithOk) {
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(),
                                        "menu 108\n"
                                        "expect dialog ABOUTDLG\n"
                                        "expect title \"About TALLIVEX for Windows\"\n"
                                        "click 1\n"
                                        "menu 107\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(CloseLine("ABOUTDLG", "IDOK"))) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "open DODLG").empty()) << result.transcript;
  EXPECT_GT(LineIndex(result, "help "), LineIndex(result, "close ABOUTDLG")) << result.transcript;
}

// However the picture dialog ends, the about box ends with it, with OK.
struct PictureClose {
  const char* action;
  const char* pictureResult;
};
void PrintTo(const PictureClose& c, std::ostream* out) {
  *out << c.action;
}

class PictureDialogClose : public ::testing::TestWithParam<PictureClose> {};

TEST_P(PictureDialogClose, ClosesTheAboutBoxToo) {
  const PictureClose& c = GetParam();
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(), std::string("menu 108\n"
                                                                "click 853\n"
                                                                "expect dialog DODLG\n"
                                                                "expect title \"Hello!\"\n") +
                                                        c.action +
                                                        "\n"
                                                        "menu 107\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  const int pictureClosed = LineIndex(result, CloseLine("DODLG", c.pictureResult));
  const int aboutClosed = LineIndex(result, CloseLine("ABOUTDLG", "IDOK"));
  ASSERT_GE(pictureClosed, 0) << result.transcript;
  EXPECT_GT(aboutClosed, pictureClosed) << result.transcript;
  EXPECT_GT(LineIndex(result, "help "), aboutClosed) << result.transcript;
}

INSTANTIATE_TEST_SUITE_P(Ways, PictureDialogClose,
                         ::testing::Values(PictureClose{"click 1", "IDOK"},
                                           PictureClose{"key escape", "IDCANCEL"},
                                           PictureClose{"close", "IDCANCEL"}),
                         testing_support::ReadableParamName());

TEST(AboutBox, EscapeWithoutThePictureEndsOnlyTheAboutBox) {
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(), "menu 108\nkey escape\nmenu 107\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(CloseLine("ABOUTDLG", "IDCANCEL"))) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "open DODLG").empty()) << result.transcript;
}

}  // namespace
}  // namespace app_test
