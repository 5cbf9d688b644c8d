// The default button of a message box: the first unless the style names
// another (MB_DEFBUTTON2, MB_DEFBUTTON3). Without a presenter a box is
// answered with it, as Enter answers it.

#include <gtest/gtest.h>

#include "platform/win/message_box_style.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"
#include "platform/win/windows.h"

namespace {

struct DefaultCase {
  const char* name;
  UINT style;
  int answer;
};

class MessageBoxDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(MessageBoxDefault, IsTheAnswerWithoutAPresenter) {
  platform::SetPresenter(nullptr);
  platform::ResetModel();
  EXPECT_EQ(platform::DefaultAnswer(GetParam().style), GetParam().answer);
  EXPECT_EQ(MessageBox(nullptr, "t", "c", GetParam().style), GetParam().answer);
  EXPECT_EQ(platform::CustomMessageBox(nullptr, "t", "c", GetParam().style), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxDefault,
    ::testing::Values(DefaultCase{"Ok", MB_OK, IDOK},
                      DefaultCase{"YesNo", MB_YESNO | MB_ICONQUESTION, IDYES},
                      DefaultCase{"YesNoSecond", MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2, IDNO},
                      DefaultCase{"OkCancelSecond", MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                      DefaultCase{"YesNoCancelThird", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                      // A button the box does not have is no default: the first is.
                      DefaultCase{"OkSecond", MB_OK | MB_DEFBUTTON2, IDOK}),
    [](const ::testing::TestParamInfo<DefaultCase>& param) { return param.param.name; });

}  // namespace
