// What a message quotes of a typed text: trimmed, at most 20 characters.

#include "data/typed_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Times(int n, const std::string& piece) {
  std::string text;
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

TEST(TypedExcerpt, QuotesAtMostTwentyWholeCharacters) {
  struct Case {
    std::string typed, quoted;
  };
  for (const Case& c :
       {Case{" \t12.5  ", "12.5"}, Case{"", ""}, Case{Times(20, "9"), Times(20, "9")},
        Case{Times(21, "9"), Times(20, "9") + "..."},
        Case{Times(25, "\xC3\xA9"), Times(20, "\xC3\xA9") + "..."},
        Case{Times(309, "9") + ".00", Times(20, "9") + "..."}}) {
    EXPECT_EQ(TypedExcerpt(c.typed), c.quoted) << c.typed;
  }
}

}  // namespace
