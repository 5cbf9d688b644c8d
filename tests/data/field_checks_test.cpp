/*
 * Pins down the checks made on typed text and numbers before they reach a table: numeric width,
 * whole-text numbers, dates, and the names and places of fund files. Most are tables of inputs
 * with the expected answer. The numeric check is also run against the database library itself, so
 * that the two cannot drift apart. Tests that need files or the library build on DataDirTest,
 * which supplies a fresh current directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "data/fund_files.h"
#include "data_dir_fixture.h"
#include "support/param_names.h"

namespace {

// A value, the field it is meant for, and whether the field can hold it. The width counts every
// character, including the decimal point and a minus sign.
struct FitCase {
  double value;
  NumericField field;
  bool fits;
};
// GoogleTest finds this by its name and argument types and uses it to show the parameter in
// failure messages.
void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.value << " in " << c.field.width << "." << c.field.decimals
       << (c.fits ? " fits" : " does not fit");
}

class FitsNumericFieldTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitsNumericFieldTest, ValueRoundedToTheDecimalsFitsTheWidth) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitsNumericField(c.value, c.field), c.fits);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The cases sit on both sides of each limit. Seven characters with two decimals hold 9999.99, but
// only -999.99, as the sign takes a place. 9999.994 is refused although it would round to 9999.99,
// while 999.995 may grow to 1000.00 because that is still 7 wide. Infinities and NaN never fit.
INSTANTIATE_TEST_SUITE_P(
    Values, FitsNumericFieldTest,
    testing::Values(FitCase{0, kNavField, true}, FitCase{12.3456, kNavField, true},
                    FitCase{9999.99, kNavField, true}, FitCase{9999.123, kNavField, true},
                    FitCase{9999.994, kNavField, false}, FitCase{9999.995, kNavField, false},
                    FitCase{10000, kNavField, false},
                    FitCase{999.995, kNavField, true},  // rounds to 1000.00, 7 wide
                    FitCase{-999.99, kNavField, true}, FitCase{-999.995, kNavField, false},
                    FitCase{-1000, kNavField, false}, FitCase{-0.001, kNavField, true},
                    FitCase{9999999.99, kDollarsField, true},
                    FitCase{10000000, kDollarsField, false},
                    FitCase{-999999.99, kDollarsField, true},
                    FitCase{-1000000, kDollarsField, false},
                    FitCase{999999999.999, kSharesField, true}, FitCase{1e9, kSharesField, false},
                    FitCase{-99999999.999, kSharesField, true},
                    FitCase{-100000000, kSharesField, false}, FitCase{kInf, kNavField, false},
                    FitCase{-kInf, kNavField, false}, FitCase{std::nan(""), kSharesField, false}),
    testing_support::ReadableParamName());

// What the check says is what the field does: a value it accepts is stored,
// a value it refuses is refused by the library as well.
class FieldAgreementTest : public DataDirTest {};

// The three fields are declared with the widths and decimals of the program's own layouts, and in
// the same order, because one index f picks both the table field and the layout. If a layout
// constant changes, its row here must change too.
TEST_F(FieldAgreementTest, CheckAgreesWithTheLibrary) {
  SCDDFIELD fields[3] = {{"nav", 'n', 7, 2}, {"trans", 'n', 10, 2}, {"shares", 'n', 13, 3}};
  SCDDCREATE("check.dbf", 3, fields, 6);
  int16_t table = -1;
  ASSERT_GE(SCDDOPENX(&table, "check.dbf", 0), 0);
  const NumericField layouts[3] = {kNavField, kDollarsField, kSharesField};
  for (int16_t f = 0; f < 3; ++f) {
    for (double value : {0.0,         12.345,        2.675,          9999.99,        9999.123,
                         9999.994,    9999.995,      999.995,        -999.99,        -999.995,
                         -999.994,    99999.99,      9999999.99,     9999999.995,    -999999.994,
                         -999999.995, 999999999.999, 999999999.9994, -99999999.9995, -99999999.9994,
                         123456789.5, 1e12,          -1e12}) {
      // A negative result is the library's refusal. Only field values are put and no record is
      // added, so each value simply follows the last one in the same field.
      const int16_t result = SCDDFPUT(table, f, &value);
      EXPECT_EQ(FitsNumericField(value, layouts[f]), result >= 0)
          << "field " << f << " value " << value << " result " << result;
    }
  }
  SCDDCLOSE(table);
}

struct NumberCase {
  const char* text;
  bool ok;
  double value;
};
void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << "\"" << c.text << "\"" << (c.ok ? " reads" : " is no number");
}

class ReadWholeNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadWholeNumberTest, TheWholeTextIsTheNumber) {
  const NumberCase& c = GetParam();
  // -777 is a marker that no case yields. A refused text must leave the caller's variable as it
  // was, so the marker has to survive every failed read.
  double value = -777;
  EXPECT_EQ(ReadWholeNumber(c.text, value), c.ok) << '"' << c.text << '"';
  EXPECT_EQ(value, c.ok ? c.value : -777) << '"' << c.text << '"';
}

// Blank text counts as zero, and spaces or tabs around a number are allowed but not within it.
// Hex, inf and nan are refused although strtod would take them, and so is 1e400, which is beyond
// the range of a double. A valid start is not enough: 12abc fails as a whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadWholeNumberTest,
    testing::Values(
        NumberCase{"", true, 0}, NumberCase{"   ", true, 0}, NumberCase{" 12.5 ", true, 12.5},
        NumberCase{"\t7\t", true, 7}, NumberCase{"-3", true, -3}, NumberCase{"+4", true, 4},
        NumberCase{".5", true, 0.5}, NumberCase{"5.", true, 5}, NumberCase{"-.25", true, -0.25},
        NumberCase{"1e5", true, 100000}, NumberCase{"1234567.891", true, 1234567.891},
        NumberCase{"0000012.50", true, 12.5}, NumberCase{"abc", false, 0},
        NumberCase{"12abc", false, 0}, NumberCase{"12.3.4", false, 0}, NumberCase{"1,5", false, 0},
        NumberCase{"1 2", false, 0}, NumberCase{"0x10", false, 0}, NumberCase{"inf", false, 0},
        NumberCase{"-nan", false, 0}, NumberCase{"--1", false, 0}, NumberCase{"+-1", false, 0},
        NumberCase{"- 1", false, 0}, NumberCase{"-", false, 0}, NumberCase{".", false, 0},
        NumberCase{"1e", false, 0}, NumberCase{"1e400", false, 0}, NumberCase{"$5", false, 0}),
    testing_support::ReadableParamName());

class DateTextTest : public DataDirTest {};

TEST_F(DateTextTest, DatesTheLibraryAccepts) {
  // Month and day may have one digit, and an empty date passes in three forms: no text, spaces
  // alone, or spaces between the slashes.
  for (const char* text :
       {"1/2/99", "01/02/99", "02/29/96", "12/31/99", "", "        ", "  /  /  ", "05/01/93"})
    EXPECT_TRUE(IsValidDateText(text)) << '"' << text << '"';
  // The calendar is checked as well as the form: 02/29 passes for 96, a leap year, and fails for
  // 97. A one-digit year fails, and so does text after the date.
  for (const char* text :
       {"02/30/96", "13/01/99", "1/2/9", "00/10/93", "02/29/97", "ab/cd/ef", "05/01/1993x"})
    EXPECT_FALSE(IsValidDateText(text)) << '"' << text << '"';
}

// The stem keeps its directory and loses only the four-character ending; a text too short to have
// one, such as "ab", gives an empty stem. The file name starts after the last separator, whether
// slash or backslash, even when both occur in one path, and is empty when the path ends in a
// slash.
TEST(FundNamesTest, StemAndFileName) {
  EXPECT_EQ(StemOf("!abc.dbf"), "!abc");
  EXPECT_EQ(StemOf("/home/me/books/!INCOME.dbf"), "/home/me/books/!INCOME");
  EXPECT_EQ(StemOf(".dbf"), "");
  EXPECT_EQ(StemOf("ab"), "");
  EXPECT_EQ(FileNameOf("/home/me/books/!INCOME.dbf"), "!INCOME.dbf");
  EXPECT_EQ(FileNameOf("c:\\tlvx\\!abc.dbf"), "!abc.dbf");
  EXPECT_EQ(FileNameOf("a\\b/!x.dbf"), "!x.dbf");
  EXPECT_EQ(FileNameOf("!abc.dbf"), "!abc.dbf");
  EXPECT_EQ(FileNameOf("/home/me/"), "");
}

class CurrentDirectoryTest : public DataDirTest {};

TEST_F(CurrentDirectoryTest, OnlyFilesOfTheCurrentDirectory) {
  namespace fs = std::filesystem;
  fs::create_directory("sub");
  // A link inside sub that leads back to the current directory, so sub/here/!abc.dbf must be
  // accepted: the directory is judged by where it really leads, not by its spelling.
  fs::create_directory_symlink(dir(), "sub/here");
  WriteFile("sub/!far.dbf", "x");
  // The opposite case: an entry in the current directory whose target lies in sub. It is accepted,
  // so a link in the last part of the path is not followed.
  fs::create_symlink(dir() / "sub/!far.dbf", "!near.dbf");

  // No !abc.dbf is ever created here, so the file itself need not exist. Its directory must, as
  // the refusal of nosuchdir below shows.
  for (const std::string& path :
       {std::string("!abc.dbf"), (dir() / "!abc.dbf").string(), std::string("./!abc.dbf"),
        std::string("sub/../!abc.dbf"), std::string("sub/here/!abc.dbf"), std::string("!near.dbf")})
    EXPECT_TRUE(IsInCurrentDirectory(path)) << path;
  for (const std::string& path : {std::string("sub/!far.dbf"), (dir() / "sub/!abc.dbf").string(),
                                  (dir().parent_path() / "!abc.dbf").string(),
                                  std::string("../!abc.dbf"), std::string("nosuchdir/!abc.dbf")})
    EXPECT_FALSE(IsInCurrentDirectory(path)) << path;
}

}  // namespace
