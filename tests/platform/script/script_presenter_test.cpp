// The script presenter's answers to message boxes: Enter answers the
// default button, and the transcript names a default other than the first.

#include "platform/script/script_presenter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/win/model.h"

namespace {

struct EnterCase {
  const char* name;
  UINT style;
  int answer;
  const char* line;
};

class EnterAtAMessageBox : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterAtAMessageBox, AnswersTheDefaultButton) {
  platform::ResetModel();
  std::istringstream script("key enter\n");
  std::ostringstream transcript;
  platform::script::ScriptPresenter presenter(script, transcript);
  platform::MessageBoxRequest request;
  request.text = "Delete?";
  request.caption = "WARNING!!!";
  request.style = GetParam().style;
  EXPECT_EQ(presenter.ShowMessageBox(request), GetParam().answer);
  EXPECT_EQ(transcript.str(), std::string(GetParam().line) + "\n");
  EXPECT_FALSE(presenter.LineDidNotFit());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, EnterAtAMessageBox,
    ::testing::Values(
        EnterCase{"Ok", MB_OK, IDOK, "message \"Delete?\" \"WARNING!!!\" MB_OK -> ok"},
        EnterCase{"YesNo", MB_YESNO | MB_ICONQUESTION, IDYES,
                  "message \"Delete?\" \"WARNING!!!\" MB_YESNO|MB_ICONQUESTION -> yes"},
        EnterCase{"YesNoSecond", MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2, IDNO,
                  "message \"Delete?\" \"WARNING!!!\" MB_YESNO|MB_ICONHAND|MB_DEFBUTTON2 -> no"},
        EnterCase{"YesNoCancelThird", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL,
                  "message \"Delete?\" \"WARNING!!!\" MB_YESNOCANCEL|MB_DEFBUTTON3 -> cancel"}),
    [](const ::testing::TestParamInfo<EnterCase>& param) { return param.param.name; });

}  // namespace
