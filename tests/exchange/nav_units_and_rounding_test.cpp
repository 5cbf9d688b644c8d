// A file's NAVs as the records keep them: prices in pence taken as pounds
// only where the header says pence and a hundredth of the price times the
// shares is the row's amount; NAVs beyond cents rounded half up and counted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_rows.h"

namespace {

CheckedRows Checked(const std::string& priceName, const std::vector<std::string>& row,
                    ImportKind kind = ImportKind::Transactions) {
  std::vector<platform::CsvRow> rows = {Row(1, {"Date", "Type", priceName, "Units", "Value"}),
                                        Row(2, row)};
  if (kind == ImportKind::NavHistory)
    rows = {Row(1, {"Date", priceName}), Row(2, {row[0], row[2]})};
  ImportSettings settings = GuessSettings(rows, ',', kind);
  return CheckImportRows(rows, settings);
}

TEST(ImportNavs, PricesInPenceAreTakenAsPoundsOnlyWhereTheHeaderAndTheAmountAgree) {
  struct Case {
    const char* price;
    std::vector<std::string> row;
    bool refused;
    double nav;  // the NAV the row keeps
    std::size_t inPence, rounded;
  };
  const std::vector<Case> cases = {
      {"Price (p)", {"2024-01-15", "Buy", "152.34", "65.65", "100.01"}, false, 1.5234, 1, 1},
      {"Unit cost (p)", {"2024-01-15", "Buy", "152.34", "65.65", "100.01"}, false, 1.5234, 1, 1},
      {"Price (pence)", {"2024-01-15", "Sell", "160.00", "50.00", "80.00"}, false, 1.60, 1, 0},
      {"Price GBX", {"2024-01-15", "Buy", "98", "102.0408", "100.00"}, false, 0.98, 1, 0},
      // Said in pence but already pounds: taken as written.
      {"Price (p)", {"2024-01-15", "Buy", "1.5234", "65.65", "100.01"}, false, 1.5234, 0, 1},
      // Pence that the header does not say, or a hundredth still far: refused.
      {"Price", {"2024-01-15", "Buy", "152.34", "65.65", "100.01"}, true, 0, 0, 0},
      {"Price (p)", {"2024-01-15", "Buy", "152.34", "65.65", "1.00"}, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const CheckedRows checked = Checked(c.price, c.row);
    EXPECT_EQ(checked.refusal.has_value(), c.refused) << c.price << " " << c.row[2];
    if (c.refused) {
      EXPECT_NE(checked.refusal->reason.find("pence"), std::string::npos) << c.price;
      continue;
    }
    ASSERT_EQ(checked.transactions.size(), 1u) << c.price << " " << c.row[2];
    EXPECT_DOUBLE_EQ(checked.transactions[0].nav, c.nav) << c.price << " " << c.row[2];
    EXPECT_EQ(checked.navsInPence, c.inPence) << c.price << " " << c.row[2];
    EXPECT_EQ(checked.navsRounded, c.rounded) << c.price << " " << c.row[2];
  }
}

TEST(ImportNavs, NavsBeyondCentsAreCounted) {
  const struct {
    const char* nav;
    std::size_t rounded;
  } cases[] = {{"12.345", 1}, {"12.3449", 1}, {"12.3400", 0}, {"12.34", 0}, {"12", 0}};
  for (const auto& c : cases) {
    for (ImportKind kind : {ImportKind::Transactions, ImportKind::NavHistory}) {
      const CheckedRows checked =
          Checked("NAV", {"2024-01-15", "Buy", c.nav, "10.000", "123.45"}, kind);
      ASSERT_FALSE(checked.refusal) << c.nav << " " << checked.refusal->reason;
      EXPECT_EQ(checked.navsRounded, c.rounded) << c.nav << " kind " << static_cast<int>(kind);
    }
  }
}

}  // namespace
