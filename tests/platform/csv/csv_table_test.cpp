// A file read as a table holds what reading it as rows gives: every row's
// fields and line, the encoding, and the same refusal at the same line.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/csv/csv_file.h"
#include "support/replay_harness.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

struct TableCase {
  const char* name;
  std::string text;
  platform::CsvLimits limits;
};
void PrintTo(const TableCase& c, std::ostream* out) {
  *out << c.name;
}

platform::CsvLimits FewRows() {
  platform::CsvLimits limits;
  limits.maxRows = 2;
  return limits;
}
platform::CsvLimits FewFields() {
  platform::CsvLimits limits;
  limits.maxFields = 3;
  return limits;
}

class CsvTableRead : public testing::TestWithParam<TableCase> {};

TEST_P(CsvTableRead, HoldsWhatTheRowsHold) {
  const TableCase& c = GetParam();
  TempDir dir;
  WriteFile(dir.path() / "in.csv", c.text);
  const std::string path = (dir.path() / "in.csv").string();
  const platform::CsvReadResult rows = platform::ReadCsvFile(path, ',', 0, c.limits);
  const platform::CsvReadResult table = platform::ReadCsvTable(path, ',', c.limits);
  EXPECT_EQ(table.problem, rows.problem);
  EXPECT_EQ(table.line, rows.line);
  EXPECT_EQ(table.encoding, rows.encoding);
  EXPECT_TRUE(table.rows.empty());
  ASSERT_EQ(table.table.size(), rows.rows.size());
  platform::CsvRow reused;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(table.table.Row(i).fields, rows.rows[i].fields);
    EXPECT_EQ(table.table.Row(i).line, rows.rows[i].line);
    table.table.RowInto(i, &reused);  // a longer row before it leaves nothing behind
    EXPECT_EQ(reused.fields, rows.rows[i].fields);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvTableRead,
    testing::Values(
        TableCase{"Plain", "Date,NAV\r\n2024-01-02,10.50\r\n2024-01-03,10.60\r\n", {}},
        TableCase{"QuotedAndEmptyFields",
                  "a,\"b, with comma\",,\"multi\nline\"\n\n,,\nlast,\"\"\"q\"\"\"\n", {}},
        TableCase{"RowsOfManyAndFewFields", "1,2,3,4,5,6\n7\n8,9\n,\n", {}},
        TableCase{"Windows1252", "Fonds,Kurs\n\xC4quity,12\n", {}},
        TableCase{"NoLineEndAtTheEnd", "x,y\nz,w", {}},
        TableCase{"TooManyRows", "1\n2\n3\n4\n", FewRows()},
        TableCase{"TooManyFields", "1,2,3\n1,2,3,4\n", FewFields()},
        TableCase{"AQuoteNeverClosed", "a,b\n\"c,d\n", {}},
        TableCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<TableCase>& param) { return std::string(param.param.name); });

}  // namespace
