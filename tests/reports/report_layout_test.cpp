#include "reports/report_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/param_names.h"

namespace {

struct DeviceCase {
  const char* entry;
  std::optional<PrinterEntry> expected;
};
void PrintTo(const DeviceCase& c, std::ostream* out) {
  *out << "\"" << c.entry << "\"";
}

class DeviceEntryTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceEntryTest, SplitsLikeThePrinterLookup) {
  const DeviceCase& c = GetParam();
  const auto got = SplitDeviceEntry(c.entry);
  ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.entry;
  if (!got) return;
  EXPECT_EQ(got->device, c.expected->device);
  EXPECT_EQ(got->driver, c.expected->driver);
  EXPECT_EQ(got->port, c.expected->port);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DeviceEntryTest,
    ::testing::Values(DeviceCase{"Journal Printer,JOURNAL,/tmp/j.txt",
                                 PrinterEntry{"Journal Printer", "JOURNAL", "/tmp/j.txt"}},
                      // Blanks after the commas are skipped; the device keeps its own.
                      DeviceCase{" HP LaserJet III , PDF ,  out dir",
                                 PrinterEntry{" HP LaserJet III ", "PDF", "out"}},
                      // Runs of delimiters between the parts are skipped.
                      DeviceCase{",,Office,,, CUPS , ,queue,",
                                 PrinterEntry{"Office", "CUPS", "queue"}},
                      // The driver ends at a blank, so the port may follow a blank alone.
                      DeviceCase{"Office,CUPS queue", PrinterEntry{"Office", "CUPS", "queue"}},
                      DeviceCase{",,,", std::nullopt}, DeviceCase{"", std::nullopt},
                      DeviceCase{"Office", std::nullopt}, DeviceCase{"Office,CUPS", std::nullopt},
                      DeviceCase{"Office,CUPS, , ,", std::nullopt},
                      DeviceCase{"Office, , ,", std::nullopt}),
    testing_support::ReadableParamName());

TEST(OverviewRowTest, PutsTheStoredTextsInTheirColumns) {
  const std::string row =
      OverviewRowText("!ABC.dbf    ", "  12.34", "+", "      100.500", "1234.00");
  EXPECT_EQ(row, "   !ABC.dbf                12.34 +                100.500             1234.00");
  EXPECT_EQ(row.size(), 77u);
  EXPECT_EQ(row.size(), kOverviewColumns.size());
}

TEST(OverviewRowTest, ValueOfTwentyCharactersOrMoreGetsOneBlank) {
  const std::string head = "   !A.dbf                   0.00 =                  0.000";
  for (const std::string& value :
       {std::string(19, '9'), std::string(20, '9'), std::string(23, '9')}) {
    const std::string row = OverviewRowText("!A.dbf      ", "   0.00", "=", "        0.000", value);
    const std::size_t blanks = value.size() < 20 ? 20 - value.size() : 1;
    EXPECT_EQ(row, head + std::string(blanks, ' ') + value) << value.size();
  }
}

TEST(RegistryRowTest, PutsTheStoredTextsInTheirColumns) {
  const std::string row =
      RegistryRowText("03/14/93", "Deposit     ", "  12.34", "        8.104", "    100.00");
  EXPECT_EQ(row, "      03/14/93 D            12.34                  8.104              100.00");
  EXPECT_EQ(row.size(), 76u);
  EXPECT_EQ(row.size(), kRegistryColumns.size());
  // Each column head stands over the end of its column.
  EXPECT_EQ(kRegistryColumns.find("NAV($)") + 6, row.find("12.34") + 5);
  EXPECT_EQ(kRegistryColumns.find("SHARES") + 6, row.find("8.104") + 5);
}

TEST(RegistryRowTest, BlankActionKeepsTheColumns) {
  EXPECT_EQ(RegistryRowText("01/02/99", "", "   1.00", "        1.000", "      1.00"),
            "      01/02/99               1.00                  1.000                1.00");
}

TEST(RegistryRowTest, ActionCharacterIsAWholeCharacter) {
  // "É" takes two bytes; the row keeps both so that the column shows it.
  EXPECT_EQ(RegistryRowText("01/02/99",
                            "\xC3\x89"
                            "change    ",
                            "   1.00", "        1.000", "      1.00"),
            "      01/02/99 \xC3\x89             1.00                  1.000                1.00");
}

// Fields of the layout's sizes and of any other (a date that is none, a
// field another tool wrote shorter or longer): each in its place after
// the blanks before it.
TEST(RegistryRowTest, FieldsOfEverySizeStandAfterTheirBlanks) {
  struct Fields {
    std::string date, action, letter, nav, shares, dollars;
  };
  const Fields cases[] = {
      {"03/14/93", "Deposit     ", "D", "  12.34", "        8.104", "    100.00"},
      {"", "Withdraw    ", "W", "  12.34", "        8.104", "    100.00"},
      {"03/14/93", "Reinvest    ", "R", "1.00", "        8.104", "    100.00"},
      {"03/14/93", "Deposit     ", "D", "  12.34", "     12345678.104", "    100.00"},
      {"03/14/93", "Deposit     ", "D", "  12.34", "        8.104", ""},
      {"03/14/1993", "Deposit     ", "D", "  12.34", "        8.104", "    100.00"},
  };
  for (const Fields& f : cases) {
    const std::string expected = std::string(6, ' ') + f.date + " " + f.letter +
                                 std::string(10, ' ') + f.nav + std::string(10, ' ') + f.shares +
                                 std::string(10, ' ') + f.dollars;
    EXPECT_EQ(RegistryRowText(f.date, f.action, f.nav, f.shares, f.dollars), expected)
        << f.date << "|" << f.nav << "|" << f.shares << "|" << f.dollars;
    std::string appended = "before";
    AppendRegistryRow(appended, f.date, f.action, f.nav, f.shares, f.dollars);
    EXPECT_EQ(appended, "before" + expected);
  }
}

TEST(CentredTitleTest, TwentyOneCharacterPathOnA2400UnitPage) {
  const std::string title = "Transaction Registry for " + std::string("/home/u/funds/!ab.dbf");
  ASSERT_EQ(title.size(), 46u);
  EXPECT_EQ(CentredTitleX(title, 2400), 510);
  EXPECT_EQ(CentredTitleX(title, 1200), 17 * 15);
  // Odd free room rounds down: 45 characters leave 35, half is 17.
  EXPECT_EQ(CentredTitleX(title.substr(1), 2400), 510);
  EXPECT_EQ(CentredTitleX(title.substr(2), 2400), 540);
}

TEST(CentredTitleTest, TitlesOfThePageWidthOrMoreStartAtTheLeftEdge) {
  EXPECT_EQ(CentredTitleX(std::string(79, 'x'), 2400), 0);
  EXPECT_EQ(CentredTitleX(std::string(80, 'x'), 2400), 0);
  EXPECT_EQ(CentredTitleX(std::string(120, 'x'), 2400), 0);
  EXPECT_EQ(CentredTitleX(std::string(78, 'x'), 2400), 30);
}

TEST(CentredTitleTest, CountsCharactersNotBytes) {
  // "é" takes two bytes and one column.
  EXPECT_EQ(CentredTitleX("\xC3\xA9" + std::string(75, 'x'), 2400), 60);
}

TEST(PageTextsTest, HeadersAndUnderline) {
  EXPECT_EQ(kUnderline, std::string(80, '_'));
  EXPECT_EQ(kOverviewColumns.size(), 77u);
  EXPECT_EQ(kRegistryColumns.size(), 76u);
}

}  // namespace
