// Reading CSV files: the shapes fund companies and brokers export, and the
// files that must be refused with the line at fault.

#include "platform/csv/csv_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/replay_harness.h"

namespace {

using platform::CsvLimits;
using platform::CsvProblem;
using platform::ReadCsvFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using Rows = std::vector<std::vector<std::string>>;

Rows FieldsOf(const platform::CsvReadResult& result) {
  Rows rows;
  for (const auto& row : result.rows) rows.push_back(row.fields);
  return rows;
}

std::vector<std::size_t> LinesOf(const platform::CsvReadResult& result) {
  std::vector<std::size_t> lines;
  for (const auto& row : result.rows) lines.push_back(row.line);
  return lines;
}

struct ShapeCase {
  const char* name;
  std::string text;
  char separator;
  Rows rows;
  std::vector<std::size_t> lines;
};
void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

// Text that is not UTF-8 is Windows-1252, as European bank exports write
// it, even where its first such byte is far down; what is read is UTF-8,
// and the read says which the file was.
TEST(CsvEncodings, Windows1252IsReadIntoUtf8) {
  TempDir dir;
  WriteFile(dir / "utf8.csv", "Datum;W\xC3\xA4hrung\n02.01.2024;\xE2\x82\xAC\n");
  WriteFile(dir / "cp1252.csv",
            "Datum;Umsatz\n02.01.2024;Kauf\n03.01.2024;Aussch\xFCttung \x80\x96\n");
  const auto utf8 = ReadCsvFile((dir / "utf8.csv").string(), ';');
  ASSERT_EQ(utf8.problem, CsvProblem::None);
  EXPECT_EQ(utf8.encoding, platform::CsvEncoding::Utf8);
  EXPECT_EQ(FieldsOf(utf8).back(), (std::vector<std::string>{"02.01.2024", "\xE2\x82\xAC"}));
  const auto latin = ReadCsvFile((dir / "cp1252.csv").string(), ';');
  ASSERT_EQ(latin.problem, CsvProblem::None) << latin.line;
  EXPECT_EQ(latin.encoding, platform::CsvEncoding::Windows1252);
  EXPECT_EQ(
      FieldsOf(latin).back(),
      (std::vector<std::string>{"03.01.2024", "Aussch\xC3\xBCttung \xE2\x82\xAC\xE2\x80\x93"}));
  // A byte order mark says UTF-8: a byte that is none is refused there.
  WriteFile(dir / "marked.csv",
            "\xEF\xBB\xBF"
            "Datum;Kurs\n02.01.2024;\xFC\n");
  const auto marked = ReadCsvFile((dir / "marked.csv").string(), ';');
  EXPECT_EQ(marked.problem, CsvProblem::NotUtf8);
  EXPECT_EQ(marked.line, 2u);
}

class CsvShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(CsvShapes, ReadAsTheirWritersMeantThem) {
  const ShapeCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "in.csv", c.text);
  const auto result = ReadCsvFile((dir / "in.csv").string(), c.separator);
  ASSERT_EQ(result.problem, CsvProblem::None) << "line " << result.line;
  EXPECT_TRUE(result.wholeFile);
  EXPECT_EQ(FieldsOf(result), c.rows);
  EXPECT_EQ(LinesOf(result), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, CsvShapes,
    testing::Values(
        ShapeCase{"BomCrlfTrailingEmptyLine",
                  "\xEF\xBB\xBF"
                  "Date,Price\r\n2024-01-02,12.34\r\n2024-01-03,12.40\r\n\r\n",
                  ',',
                  {{"Date", "Price"}, {"2024-01-02", "12.34"}, {"2024-01-03", "12.40"}},
                  {1, 2, 3}},
        ShapeCase{"QuotedFieldsWithCommasAndQuotes",
                  "Date,Action,Amount\n01/02/2024,\"Dividend, reinvested\",\"1,234.56\"\n"
                  "01/03/2024,\"Buy \"\"A\"\" shares\",\"-20.00\"\n",
                  ',',
                  {{"Date", "Action", "Amount"},
                   {"01/02/2024", "Dividend, reinvested", "1,234.56"},
                   {"01/03/2024", "Buy \"A\" shares", "-20.00"}},
                  {1, 2, 3}},
        ShapeCase{"SemicolonsAndDecimalCommas",
                  "Datum;Kurs\n02.01.2024;12,34\n03.01.2024; 12,40 \n",
                  ';',
                  {{"Datum", "Kurs"}, {"02.01.2024", "12,34"}, {"03.01.2024", "12,40"}},
                  {1, 2, 3}},
        ShapeCase{"Tabs",
                  "Date\tNAV\n2024-01-02\t12.34\n\t\n",
                  '\t',
                  {{"Date", "NAV"}, {"2024-01-02", "12.34"}, {"", ""}},
                  {1, 2, 3}},
        ShapeCase{"LineEndInsideQuotesAndBlankLines",
                  "a,\"two\nlines\"\n\n   \nb,c",
                  ',',
                  {{"a", "two\nlines"}, {"b", "c"}},
                  {1, 5}},
        ShapeCase{"OldMacLineEnds", "a,b\rc,d\r", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        ShapeCase{"Utf8Texts",
                  "Fonds,Betrag\nÉpargne €,\"1 234,50\"\n",
                  ',',
                  {{"Fonds", "Betrag"}, {"Épargne €", "1 234,50"}},
                  {1, 2}}),
    [](const testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

struct RefusalCase {
  const char* name;
  std::string text;
  CsvProblem problem;
  std::size_t line;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class CsvRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(CsvRefusals, NameTheProblemAndItsLine) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "in.csv", c.text);
  CsvLimits limits;
  limits.maxFieldBytes = 16;
  limits.maxFields = 4;
  limits.maxRows = 3;
  limits.maxLineBytes = 64;
  const auto result = ReadCsvFile((dir / "in.csv").string(), ',', 0, limits);
  EXPECT_EQ(result.problem, c.problem);
  EXPECT_EQ(result.line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, CsvRefusals,
    testing::Values(
        RefusalCase{"NulByte", std::string("a,b\nc,d\ne,\0f\n", 13), CsvProblem::NulByte, 3},
        RefusalCase{"NeitherUtf8NorWindows1252", "Date,Type\nX\n2024-01-02,D\x81p\xF4t\n",
                    CsvProblem::NotUtf8, 3},
        RefusalCase{"OverlongUtf8AndNoWindows1252", "a\n\xC0\x8D\n", CsvProblem::NotUtf8, 2},
        RefusalCase{"LongLine", "a\n" + std::string(65, 'x') + "\n", CsvProblem::LineTooLong, 2},
        RefusalCase{"LongFieldOverLines",
                    "a\n\"" + std::string(10, 'x') + "\n" + std::string(10, 'y') + "\"\n",
                    CsvProblem::FieldTooLong, 2},
        RefusalCase{"ManyFields", "a,b\n1,2,3,4,5\n", CsvProblem::TooManyFields, 2},
        RefusalCase{"ManyRows", "1\n2\n\n3\n4\n5\n", CsvProblem::TooManyRows, 5},
        RefusalCase{"QuoteNeverClosed", "a,b\n\"c,d\ne,f\n", CsvProblem::BadQuote, 2},
        RefusalCase{"StrayQuote", "a,b\nc\"d,e\n", CsvProblem::BadQuote, 2}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return param.param.name; });

TEST(CsvFile, PreviewStopsAfterTheRowsAskedFor) {
  TempDir dir;
  WriteFile(dir / "in.csv", "a\nb\nc\n");
  const auto result = ReadCsvFile((dir / "in.csv").string(), ',', 2);
  EXPECT_EQ(result.problem, CsvProblem::None);
  EXPECT_FALSE(result.wholeFile);
  EXPECT_EQ(FieldsOf(result), (Rows{{"a"}, {"b"}}));
}

// A 100 MB file is refused by its size; a pipe
// or a folder is no file to read, and a pipe does not make the read wait.
TEST(CsvFile, LargeFilesPipesAndFoldersAreRefusedAtOnce) {
  TempDir dir;
  const auto big = dir / "big.csv";
  WriteFile(big, "");
  std::filesystem::resize_file(big, 100u << 20);
  EXPECT_EQ(ReadCsvFile(big.string(), ',').problem, CsvProblem::TooLarge);

  CsvLimits small;
  small.maxFileBytes = 8;
  WriteFile(dir / "nine.csv", "123456789");
  EXPECT_EQ(ReadCsvFile((dir / "nine.csv").string(), ',', 0, small).problem, CsvProblem::TooLarge);

  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
  EXPECT_EQ(ReadCsvFile((dir / "pipe.csv").string(), ',').problem, CsvProblem::NotAFile);
  EXPECT_EQ(ReadCsvFile(dir.path().string(), ',').problem, CsvProblem::NotAFile);

  const auto missing = ReadCsvFile((dir / "missing.csv").string(), ',');
  EXPECT_EQ(missing.problem, CsvProblem::CannotOpen);
  EXPECT_EQ(missing.systemError, "No such file or directory");
}

}  // namespace
