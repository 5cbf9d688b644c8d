// Investment statements as fund companies and brokers write them (SGML and
// XML, one account and several, CRLF lines, a QFX header) read into the
// holdings the import offers: typed transactions with positive amounts,
// trade dates as the file writes them, what is no fund's counted.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/ofx_statement.h"
#include "exchange/ofx_text.h"

namespace exchange_test {
namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) {
  return fs::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx" / name;
}

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A holding as lines: "ACCOUNT UNIQUEID TICKER", then its trades, positions
// and what was skipped of it.
std::vector<std::string> Lines(const OfxStatement& s) {
  std::vector<std::string> lines;
  for (const OfxHolding& h : s.holdings) {
    lines.push_back(h.account + " " + h.uniqueId + " " + h.ticker + " " + h.name);
    for (const OfxTrade& t : h.trades)
      lines.push_back("  " + t.fitid + " " + t.kind + " " + t.type + " " + t.dateKey + " " +
                      Fixed(t.dollars, 2) + " " + Fixed(t.nav, 2) + " " + Fixed(t.shares, 3));
    for (const OfxPosition& p : h.positions)
      lines.push_back("  held " + p.dateKey + " " + Fixed(p.units, 3) + " at " +
                      Fixed(p.unitPrice, 2));
    if (h.skipped.Total() > 0)
      lines.push_back("  skipped income " + std::to_string(h.skipped.cashIncome) + " fees " +
                      std::to_string(h.skipped.expenses) + " other " +
                      std::to_string(h.skipped.otherKinds));
  }
  lines.push_back("bank lines " + std::to_string(s.bankLines));
  return lines;
}

struct StatementCase {
  const char* file;
  std::vector<std::string> lines;
};
void PrintTo(const StatementCase& c, std::ostream* out) {
  *out << c.file;
}

class OfxStatements : public testing::TestWithParam<StatementCase> {};

TEST_P(OfxStatements, ReadIntoHoldings) {
  const OfxStatement statement = ReadOfxStatement(Fixture(GetParam().file).string());
  EXPECT_EQ(statement.refusal, "");
  EXPECT_EQ(Lines(statement), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfxStatements,
    testing::Values(
        // SGML with CRLF: a purchase with a load at 7:30 p.m. in New York
        // (after midnight in UTC), a sale, a reinvestment on a bare date.
        StatementCase{
            "fund_year.ofx",
            {"12345678 000000101 ABCBX Abc Balanced Fund Investor Shares",
             "  T1 BUYMF Deposit 20231016 1050.00 25.00 40.000",
             "  T3 SELLMF Withdraw 20231120 255.00 25.50 10.000",
             "  T2 REINVEST Reinvest 20231229 10.40 26.00 0.400", "  held 20231229 30.400 at 26.10",
             "  skipped income 1 fees 1 other 0", "bank lines 1"}},
        // QFX: two accounts, the same fund in both.
        StatementCase{"two_accounts.qfx",
                      {"111 000000202 EXGRX Example Growth Fund",
                       "  G1 BUYMF Deposit 20240105 500.00 50.00 10.000",
                       "  held 20240329 10.000 at 51.00", "111 000000303 EXINX Example Income Fund",
                       "  I1 BUYMF Deposit 20240105 500.00 10.00 50.000",
                       "  I2 REINVEST Reinvest 20240328 5.05 10.10 0.500",
                       "  held 20240329 50.500 at 10.12", "222 000000202 EXGRX Example Growth Fund",
                       "  G2 BUYMF Deposit 20240212 202.00 50.50 4.000",
                       "  G3 BUYMF Deposit 20240312 101.50 50.75 2.000",
                       "  held 20240329 6.000 at 51.00", "bank lines 0"}},
        // XML: units transferred in at their price, a stock, an evening trade.
        StatementCase{"broker_xml.ofx",
                      {"Z-7788 000000404 EXBDX Example Bond Index Fund",
                       "  X100 TRANSFER Deposit 20240108 1500.00 15.00 100.000",
                       "  X102 BUYMF Deposit 20240315 305.00 15.25 20.000",
                       "  X103 SELLMF Withdraw 20240322 462.00 15.40 30.000",
                       "  held 20240328 90.000 at 15.52", "Z-7788 000000505 EXC Example Corp",
                       "  X101 BUYSTOCK Deposit 20240212 1004.95 200.00 5.000",
                       "  held 20240328 5.000 at 210.00", "bank lines 0"}}),
    [](const testing::TestParamInfo<StatementCase>& param) {
      std::string name = param.param.file;
      for (char& c : name)
        if (c == '.') c = '_';
      return name;
    });

// Elements libofx's DTD lacks are named; the amounts still come through.
TEST(OfxStatement, ElementsLibofxDoesNotKnowAreNamed) {
  const OfxStatement statement = ReadOfxStatement(Fixture("plan_401k.ofx").string());
  EXPECT_EQ(statement.refusal, "");
  EXPECT_EQ(statement.unknownElements, std::vector<std::string>{"INV401KSOURCE"});
  ASSERT_EQ(statement.holdings.size(), 1u);
  ASSERT_EQ(statement.holdings[0].trades.size(), 2u);
  EXPECT_DOUBLE_EQ(statement.holdings[0].trades[1].dollars, 100.0);
  EXPECT_DOUBLE_EQ(statement.holdings[0].trades[1].shares, 4.0);
}

TEST(OfxText, AnOfxHeaderIsToldFromCsvByContent) {
  struct Case {
    std::string head;
    bool ofx;
  };
  for (const Case& c : std::vector<Case>{
           {"OFXHEADER:100\nDATA:OFXSGML\n", true},
           {"\xEF\xBB\xBF\r\n\r\nOFXHEADER:100\r\n", true},
           {"<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n<OFX>", true},
           {"<?xml version=\"1.0\"?>\n<catalog/>", false},
           {"Date,NAV\n2024-01-02,10.00\n", false},
           {"OFX,HEADER\n", false},
       })
    EXPECT_EQ(StartsAsOfx(c.head), c.ofx) << c.head;
}

// The date a time is written on, in the zone it is written in.
TEST(OfxText, TradeDatesAreTheDaysTheFileWrites) {
  const OfxWrittenDates dates = ReadWrittenDates(
      "<INVTRAN><FITID>A<DTTRADE>20240116193000.000[-5:EST]</INVTRAN>"
      "<INVTRAN>\n<FITID>B\n<DTTRADE>20240117\n</INVTRAN>"
      "<INVTRAN><FITID>A</FITID><DTTRADE>20240118</DTTRADE></INVTRAN>"
      "<INVPOS><SECID><UNIQUEID>X</SECID><DTPRICEASOF>20240131235959[+9:JST]</INVPOS>");
  std::map<std::string, std::size_t> taken;
  auto trades = dates.trades;
  EXPECT_EQ(TakeDate(trades, "A", taken), "20240116");
  EXPECT_EQ(TakeDate(trades, "A", taken), "20240118");
  EXPECT_EQ(TakeDate(trades, "A", taken), "");
  EXPECT_EQ(TakeDate(trades, "B", taken), "20240117");
  EXPECT_EQ(dates.positions.at("X"), std::vector<std::string>{"20240131"});
}

}  // namespace
}  // namespace exchange_test
