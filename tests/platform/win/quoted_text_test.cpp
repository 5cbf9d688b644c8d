// Quoted texts of the journal and the transcript: every control character
// is written as an escape, never raw, and reads back as itself.

#include "platform/win/quoted_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct QuotedCase {
  const char* name;
  // A std::string, since one case holds a zero byte that would end a C string.
  std::string text;
  std::string quoted;
};
void PrintTo(const QuotedCase& c, std::ostream* out) {
  *out << c.name;
}

class QuotedTextTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedTextTest, EscapesAndReadsBack) {
  const QuotedCase& c = GetParam();
  EXPECT_EQ(platform::Quoted(c.text), c.quoted);
  // Unquote moves the start of this view past what it has read, so an empty view afterwards means
  // the whole text was used.
  std::string_view in = c.quoted;
  const auto back = platform::Unquote(in);
  // An assertion, because reading *back needs a value.
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c.text);
  EXPECT_TRUE(in.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedTextTest,
    ::testing::Values(QuotedCase{"Plain", "Fund Overviews", "\"Fund Overviews\""},
                      QuotedCase{"QuoteBackslashNewline", "a\"b\\c\nd", "\"a\\\"b\\\\c\\nd\""},
                      QuotedCase{"CarriageReturn", "over\rwrite", "\"over\\rwrite\""},
                      QuotedCase{"TabAndVerticalTab", "a\tb\vc", "\"a\\tb\\vc\""},
                      QuotedCase{"EscapeAndDelete", "\x1b[2J\x7f", "\"\\x1B[2J\\x7F\""},
                      QuotedCase{"OtherControls", std::string("\0\x01\x1f", 3),
                                 "\"\\x00\\x01\\x1F\""},
                      QuotedCase{"Utf8StaysAsItIs", "caf\xc3\xa9", "\"caf\xc3\xa9\""}),
    [](const ::testing::TestParamInfo<QuotedCase>& param) { return param.param.name; });

TEST(UnquoteTest, RefusesBadEscapes) {
  // In order: an unknown escape, a single hex digit, letters that are not hex digits, text that
  // ends inside an escape, and a missing closing quote.
  for (const char* bad : {"\"\\q\"", "\"\\x4\"", "\"\\xZZ\"", "\"\\x", "\"open"}) {
    std::string_view in = bad;
    EXPECT_FALSE(platform::Unquote(in).has_value()) << bad;
  }
}

TEST(UnquoteTest, ReadsHexEscapesInEitherCase) {
  // Quoted writes hex digits as capitals, but small ones are read too. Reading stops behind the
  // closing quote and leaves " rest" in the view for the caller.
  std::string_view in = "\"\\x1b\\x7F\" rest";
  EXPECT_EQ(platform::Unquote(in), std::optional<std::string>("\x1b\x7f"));
  EXPECT_EQ(in, " rest");
}

// Every byte value amid plain characters: the named escapes,
// \xHH for the other controls and DEL, every other byte raw; each reads
// back as itself.
TEST(QuotedBytes, EveryByteIsEscapedOrRawByTheRule) {
  const auto escapeOf = [](unsigned char c) -> std::string {
    switch (c) {
      case '\\':
        return "\\\\";
      case '"':
        return "\\\"";
      case '\n':
        return "\\n";
      case '\r':
        return "\\r";
      case '\t':
        return "\\t";
      case '\v':
        return "\\v";
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      return std::string("\\x") + kHex[c >> 4] + kHex[c & 0x0F];
    }
    return std::string(1, static_cast<char>(c));
  };
  // At every place of a line of thirty-three, so that every place of the
  // sixteen and the eight bytes a scan takes at a time is met, after a
  // block that passed and in the first.
  const std::string plain = "0123456789abcdefghijklmnopqrstuvw";
  for (int value = 0; value < 256; ++value) {
    const auto c = static_cast<unsigned char>(value);
    for (size_t at = 0; at < plain.size(); ++at) {
      std::string text = plain;
      text[at] = static_cast<char>(c);
      const std::string quoted = platform::Quoted(text);
      ASSERT_EQ(quoted, "\"" + plain.substr(0, at) + escapeOf(c) + plain.substr(at + 1) + "\"")
          << value << " at " << at;
      std::string_view in = quoted;
      ASSERT_EQ(platform::Unquote(in), std::optional<std::string>(text)) << value << " at " << at;
    }
  }
}

}  // namespace
