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

// A case without a PrintTo would print as its bytes, which say nothing and
// change from build to build: it is named by its number alone.
struct ReadableParamName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    const std::string printed = testing::PrintToString(info.param);
    const std::string number = std::to_string(info.index);
    if (printed.find("-byte object <") != std::string::npos) return number;
    return TestNameText(number + "_" + printed);
  }
};

}  // namespace testing_support
