#include "platform/script/script_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/param_names.h"

namespace {

using platform::script::LineKind;
using platform::script::ParseScriptLine;

struct GoodLine {
  const char* text;
  LineKind kind;
  int id, number, number2;
  const char* value;
  const char* value2;
};
void PrintTo(const GoodLine& c, std::ostream* out) {
  *out << c.text;
}

class ParsesGoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ParsesGoodLines, IntoTheirParts) {
  const GoodLine& g = GetParam();
  auto parsed = ParseScriptLine(g.text);
  ASSERT_TRUE(parsed.line.has_value()) << g.text << ": " << parsed.error;
  EXPECT_EQ(parsed.line->kind, g.kind);
  EXPECT_EQ(parsed.line->id, g.id);
  EXPECT_EQ(parsed.line->number, g.number);
  EXPECT_EQ(parsed.line->number2, g.number2);
  EXPECT_EQ(parsed.line->text, g.value);
  EXPECT_EQ(parsed.line->text2, g.value2);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParsesGoodLines,
    ::testing::Values(
        GoodLine{"menu 103", LineKind::Menu, 103, 0, 0, "", ""},
        GoodLine{"  click   2  ", LineKind::Click, 2, 0, 0, "", ""},
        GoodLine{"dblclick 601\r", LineKind::DoubleClick, 601, 0, 0, "", ""},
        GoodLine{"select 201 3", LineKind::Select, 201, 3, 0, "", ""},
        GoodLine{"type 101 \"my fund\"", LineKind::Type, 101, 0, 0, "my fund", ""},
        GoodLine{"set 702 \"a\\\"b\\\\c\\nd\"", LineKind::Set, 702, 0, 0, "a\"b\\c\nd", ""},
        GoodLine{"type 101 \"\"", LineKind::Type, 101, 0, 0, "", ""},
        GoodLine{"file \"sub dir/!abc.dbf\"", LineKind::File, 0, 0, 0, "sub dir/!abc.dbf", ""},
        GoodLine{"file cancel", LineKind::FileCancel, 0, 0, 0, "", ""},
        GoodLine{"answer yes", LineKind::Answer, 0, 0, 0, "yes", ""},
        GoodLine{"key escape", LineKind::KeyEscape, 0, 0, 0, "", ""},
        GoodLine{"key enter", LineKind::KeyEnter, 0, 0, 0, "", ""},
        GoodLine{"close", LineKind::Close, 0, 0, 0, "", ""},
        GoodLine{"paint 300 150", LineKind::Paint, 0, 300, 150, "", ""},
        GoodLine{"dump", LineKind::Dump, 0, 0, 0, "", ""},
        GoodLine{"expect dialog FUNDLIST", LineKind::ExpectDialog, 0, 0, 0, "FUNDLIST", ""},
        GoodLine{"expect title \"T\"", LineKind::ExpectTitle, 0, 0, 0, "T", ""},
        GoodLine{"expect text 613 \"  12.35\"", LineKind::ExpectText, 613, 0, 0, "  12.35", ""},
        GoodLine{"expect rows 201 0", LineKind::ExpectRows, 201, 0, 0, "", ""},
        GoodLine{"expect row 201 1 \"r\"", LineKind::ExpectRow, 201, 1, 0, "r", ""},
        GoodLine{"expect selected 201 -1", LineKind::ExpectSelected, 201, -1, 0, "", ""},
        GoodLine{"expect message \"A\\nB\" \"WARNING!!!\"", LineKind::ExpectMessage, 0, 0, 0,
                 "A\nB", "WARNING!!!"}),
    testing_support::ReadableParamName());

class RefusesBadLines : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusesBadLines, WithAReason) {
  auto parsed = ParseScriptLine(GetParam());
  EXPECT_FALSE(parsed.line.has_value());
  EXPECT_FALSE(parsed.blank);
  EXPECT_FALSE(parsed.error.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusesBadLines,
                         ::testing::Values("bogus", "menu", "menu x", "menu 1 2", "click 1x",
                                           "select 201", "type 101 abc", "type 101 \"open",
                                           "set 101 \"bad \\q escape\"", "file", "file x",
                                           "answer maybe", "key tab", "close now", "paint 3",
                                           "paint -1 5", "expect", "expect colour 1",
                                           "expect text 613", "expect rows 201",
                                           "expect message \"only text\"", "dump all"),
                         testing_support::ReadableParamName());

TEST(ScriptLineTest, BlankLinesAndCommentsAreSkipped) {
  for (const char* text : {"", "   ", "# a comment", "   #indented", "\r"}) {
    auto parsed = ParseScriptLine(text);
    EXPECT_TRUE(parsed.blank) << text;
    EXPECT_FALSE(parsed.line.has_value());
  }
}

}  // namespace
