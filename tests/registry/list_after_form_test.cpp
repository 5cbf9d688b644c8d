// The registry's list after the transaction form closed (added, edited with
// or without a new date, cancelled) and after a deletion: row for row, with
// its selection, what opening the registry again lists from the index,
// also among many transactions of one day and beside a record flagged
// deleted whose key another tool put back into the index.

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/softc/softc.h"
#include "registry_flows.h"

namespace registry_test {
namespace {

using testing_support::TempDir;

const char* const kDates[] = {"12/20/26", "12/21/26", kToday, "01/05/27"};

std::string Set(int id, const std::string& text) {
  return "set " + std::to_string(id) + " " + Quoted(text) + "\n";
}

// The list as a dump shows it: its line (rows, selection, caret) and its
// rows, one text per dump of the registry in the transcript. The font of
// an empty list is left out: it is the fixed one once the dialog showed a
// row, as the platform's list keeps the font it was given.
std::vector<std::string> ListDumps(const std::string& transcript) {
  std::vector<std::string> dumps;
  std::istringstream lines(transcript);
  bool inList = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("dump dialog TRANSLIST", 0) == 0) {
      dumps.emplace_back();
      inList = false;
    } else if (line.rfind("  control 601 ", 0) == 0) {
      inList = true;
      if (line.find(" rows 0 ") != std::string::npos && line.ends_with(" fixed"))
        line.resize(line.size() - 6);
      dumps.back() += line + "\n";
    } else if (inList && line.rfind("    row ", 0) == 0) {
      dumps.back() += line + "\n";
    } else {
      inList = false;
    }
  }
  return dumps;
}

// After a step: the list as it is, then the registry closed and opened
// again, the list as the walk of the index makes it.
std::string Compare() {
  return "dump\nclick 2\n" + OpenRegistry("!abc.dbf") + "dump\n";
}

// Random steps on the fund's registry, each followed by Compare(). The
// rows' dollars are all different, so that rows of one day tell apart.
std::string RandomSteps(int steps, int rows, unsigned seed) {
  std::mt19937 random(seed);
  std::string script;
  int dollars = 500;
  for (int step = 0; step < steps; ++step) {
    const std::string date = kDates[random() % 4];
    const unsigned what = rows == 0 ? 0 : random() % 6;
    const std::string row = std::to_string(random() % static_cast<unsigned>(rows == 0 ? 1 : rows));
    switch (what) {
      case 0:
      case 1:
        script +=
            AddTrans(date, what == 0 ? "Deposit" : "Withdraw", std::to_string(++dollars), "10");
        ++rows;
        break;
      case 2:  // a new date, or the same one
        script += "select 601 " + row + "\nclick 608\nexpect dialog TRANSFORM\n" +
                  (random() % 2 == 0 ? Set(701, date) : "") + Set(702, std::to_string(++dollars)) +
                  "click 1\n";
        break;
      case 3:
        script += "click 203\nexpect dialog TRANSFORM\nclick 2\n";
        break;
      case 4:
        script += "select 601 " + row + "\nclick 608\nexpect dialog TRANSFORM\nclick 2\n";
        break;
      case 5:
        script += "select 601 " + row + "\nclick 202\nanswer yes\nanswer ok\n";
        --rows;
        break;
    }
    script += Compare();
  }
  return script;
}

void ExpectTheListAsOpenedAgain(const testing_support::ReplayResult& result, int steps) {
  const std::vector<std::string> dumps = ListDumps(result.transcript);
  ASSERT_EQ(dumps.size(), static_cast<size_t>(2 * steps)) << result.transcript;
  for (size_t i = 0; i + 1 < dumps.size(); i += 2) {
    EXPECT_EQ(dumps[i], dumps[i + 1]) << "after step " << i / 2;
  }
}

TEST(RegistryListAfterTheForm, ShowsTheRowsOfTheIndexAsOpeningTheRegistryAgainDoes) {
  constexpr int kSteps = 80;
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempDir dir;
    const std::string script =
        NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "100", "10") +
        AddTrans(kToday, "Deposit", "200", "10") + RandomSteps(kSteps, 2, seed) + "click 2\n";
    ExpectTheListAsOpenedAgain(RunFlow(dir.path(), script), kSteps);
  }
}

TEST(RegistryListAfterTheForm, PassesOverAFlaggedRecordThatTheIndexKeys) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "100", "10") +
              AddTrans(kToday, "Deposit", "200", "10") + AddTrans(kToday, "Deposit", "300", "10") +
              "select 601 1\nclick 202\nanswer yes\nanswer ok\nclick 2\n");
  {
    // Another tool's reindex keys the flagged record 2 again.
    ASSERT_EQ(SCDINIT(20, 0), SC_SUCCESS);
    int16_t ntx = -1;
    ASSERT_EQ(SCDCOPENX(&ntx, (dir / "!abc.ntx").c_str(), 0), SC_SUCCESS);
    ASSERT_EQ(SCDCKADD(ntx, "20261222", 2), SC_SUCCESS);
    ASSERT_EQ(SCDTERM(), SC_SUCCESS);
  }
  constexpr int kSteps = 40;
  const std::string script =
      OpenRegistry("!abc.dbf") + "expect rows 601 2\n" + RandomSteps(kSteps, 2, 7) + "click 2\n";
  ExpectTheListAsOpenedAgain(RunFlow(dir.path(), script), kSteps);
}

}  // namespace
}  // namespace registry_test
