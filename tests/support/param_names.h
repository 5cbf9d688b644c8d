#pragma once
// Names a reader understands for the cases of a parameterised test, in the
// test's own name and in ctest's list: what PrintTo shows of the case (a
// test file gives its case struct a PrintTo), after the case's number,
// with every character a test name may not hold made "_".

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Letters and digits kept, each run of anything else one "_", at most 60
// characters.
std::string TestNameText(const std::string& text);

struct ReadableParamName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    return TestNameText(std::to_string(info.index) + "_" + testing::PrintToString(info.param));
  }
};

}  // namespace testing_support
