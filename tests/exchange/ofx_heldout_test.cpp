// Statements kept apart from the ones the import was built against, each
// with what the books must hold after it, written beside it
// (ofx/heldout/NAME.expected: the fund, the row of the security the fund's
// name must choose, the fund's records, a line the summary must hold).

#include <fstream>

#include "exchange_flows.h"

namespace exchange_test {
namespace {

struct Expected {
  std::string fund;
  int choose = -1;
  std::vector<std::string> records, lines;
};

Expected ReadExpected(const fs::path& file) {
  Expected e;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t space = line.find(' ');
    const std::string word = line.substr(0, space), rest = line.substr(space + 1);
    if (word == "fund") e.fund = rest;
    if (word == "choose") e.choose = std::stoi(rest);
    if (word == "record") e.records.push_back(rest);
    if (word == "line") e.lines.push_back(rest);
  }
  return e;
}

TEST(OfxHeldOut, EveryStatementGivesTheBooksItsExpectationsName) {
  const fs::path folder = fs::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx/heldout";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".expected") continue;
    const fs::path statement = [&] {
      for (const char* ending : {".ofx", ".qfx"}) {
        fs::path p = entry.path();
        p.replace_extension(ending);
        if (fs::exists(p)) return p;
      }
      return fs::path();
    }();
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_FALSE(statement.empty());
    const Expected e = ReadExpected(entry.path());
    ASSERT_FALSE(e.fund.empty());
    ASSERT_FALSE(e.records.empty());
    TempDir dir;
    const std::string name = statement.filename().string();
    fs::copy_file(statement, dir / name);
    const auto result =
        RunFlow(dir.path(), NewFund(e.fund) + "menu 120\nfile \"!" + e.fund + ".dbf\"\nfile " +
                                Quoted(name) + "\nexpect dialog OFXIMPORT\nexpect selected 831 " +
                                std::to_string(e.choose) + "\nclick 1\nanswer ok\n");
    EXPECT_EQ(ActiveRecords(dir / ("!" + e.fund + ".dbf")), e.records);
    for (const std::string& line : e.lines)
      EXPECT_NE(result.transcript.find(line), std::string::npos) << line << "\n"
                                                                 << result.transcript;
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace exchange_test
