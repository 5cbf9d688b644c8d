// The security of a statement with several that the import chooses first
// for a fund: the one of the fund's ticker, else of its full name, else the
// one its file name suggests. The statement holds EXGRX (Example Growth
// Fund) in accounts 111 and 222 and EXINX (Example Income Fund) in 111.

#include "exchange_flows.h"

namespace exchange_test {
namespace {

struct GuessCase {
  const char* name;
  const char* fund;    // typed at New Fund
  const char* title;   // then typed in Fund Details
  const char* ticker;  // likewise
  int chosen;          // the row of list 831 chosen first
  const char* status;  // the preview's status line
};
void PrintTo(const GuessCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr const char* kGrowth = "two_accounts.qfx: 3 securities; 1 transaction of EXGRX.";
constexpr const char* kIncome = "two_accounts.qfx: 3 securities; 2 transactions of EXINX.";

class OfxFundGuess : public testing::TestWithParam<GuessCase> {};

TEST_P(OfxFundGuess, ChoosesTheFundsSecurityFirst) {
  const GuessCase& c = GetParam();
  TempDir dir;
  fs::copy_file(fs::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx/two_accounts.qfx",
                dir / "two_accounts.qfx");
  const std::string fundFile = std::string("!") + c.fund + ".dbf";
  RunFlow(dir.path(),
          NewFund(c.fund) + "menu 103\nselect 201 0\nclick 206\nexpect dialog FUNDDETAILS\n" +
              "type 222 " + Quoted(c.title) + "\ntype 223 " + Quoted(c.ticker) +
              "\nclick 1\nexpect dialog FUNDLIST\nclick 2\n" + "menu 120\nfile " +
              Quoted(fundFile) + "\nfile \"two_accounts.qfx\"\nexpect dialog OFXIMPORT\n" +
              "expect selected 831 " + std::to_string(c.chosen) + "\n" + ExpectText(833, c.status) +
              "click 2\n");
}

INSTANTIATE_TEST_SUITE_P(
    Details, OfxFundGuess,
    testing::Values(
        // The ticker before the full name and the file name, in any case.
        GuessCase{"TickerFirst", "grow", "Example Growth Fund", "exinx", 1, kIncome},
        GuessCase{"FullNameIgnoringCaseAndSpacing", "grow", " example  INCOME fund", "", 1,
                  kIncome},
        // A ticker no security has, then the full name.
        GuessCase{"FullNameWhenNoTickerMatches", "grow", "Example Income Fund", "VFIAX", 1,
                  kIncome},
        // A full name the security's name holds, or that holds it.
        GuessCase{"PartOfTheFullName", "grow", "Income", "", 1, kIncome},
        GuessCase{"FullNameHoldingTheSecuritysName", "abc", "Example Income Fund Investor Shares",
                  "", 1, kIncome},
        // Neither names a security: the file name does, as before.
        GuessCase{"FileNameLast", "inc", "Another Company Bond", "ZZZZX", 1, kIncome},
        GuessCase{"FirstWhenNothingMatches", "abc", "Another Company Bond", "ZZZZX", 0, kGrowth}),
    [](const testing::TestParamInfo<GuessCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace exchange_test
