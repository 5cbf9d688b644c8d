// A column the import cannot find is refused with what was looked for and
// what the header line and the cells show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"

namespace {

TEST(ImportGuess, AMissingColumnSaysWhatWasLookedForAndFound) {
  struct Case {
    ImportKind kind;
    const char* role;
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> says;
  };
  const std::vector<Case> cases = {
      {ImportKind::NavHistory,
       "NAV",
       {{"Data", "Colonna 1", "Colonna 2"},
        {"16/01/2024", "12,345", "81,00"},
        {"15/02/2024", "12,048", "83,00"}},
       {"No name on the header line 1 says the NAV (such as NAV, Price",
        "column 2 \"Colonna 1\" and column 3 \"Colonna 2\" both hold numbers: either could be "
        "the NAV."}},
      {ImportKind::NavHistory,
       "NAV",
       {{"16/01/2024", "12.34", "81.00"}, {"15/02/2024", "12.04", "83.00"}},
       {"The file has no header line to name the NAV's column", "column 2 and column 3 both hold numbers"}},
      {ImportKind::NavHistory,
       "NAV",
       {{"Date", "Price", "Volume"},
        {"01/02/2024", "12.50", "100"},
        {"01/03/2024", "12.75 USD", "120"}},
       {"Column 2 \"Price\" is named for it, but line 3 holds \"12.75 USD\" there, which is not a "
        "number"}},
      {ImportKind::Transactions,
       "dollars",
       {{"Title of the account"},
        {"Date", "Type", "Price", "Units"},
        {"01/02/2024", "Buy", "12.50", "10"},
        {"01/03/2024", "Buy", "12.75", "10"}},
       {"No name on the header line 2 says the dollars (such as Amount or Value)",
        "no column left unnamed holds numbers only."}},
      {ImportKind::NavHistory,
       "date",
       {{"Day", "NAV"}, {"yesterday", "12.5"}, {"today", "12.6"}},
       {"No row under the table's start reads as data"}},
  };
  for (const Case& c : cases) {
    std::vector<platform::CsvRow> rows;
    for (std::size_t i = 0; i < c.lines.size(); ++i) rows.push_back(Row(i + 1, c.lines[i]));
    const TableStart start = FindTableStart(rows);
    const ImportSettings guess = GuessSettings(rows, ';', c.kind);
    const std::string why = MissingColumnReason(rows, start, c.kind, guess.numbers, c.role);
    for (const std::string& part : c.says)
      EXPECT_NE(why.find(part), std::string::npos) << why << "\n  lacks: " << part;
  }
}

}  // namespace
