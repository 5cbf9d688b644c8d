#include "exchange/ofx_reconcile.h"

#include <cstdio>
#include <set>
#include <tuple>

#include "data/field_values.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "exchange/book_walk.h"
#include "exchange/csv_dates.h"

namespace {

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// MM/DD/YY of a YYYYMMDD key, as the registry shows dates.
std::string ShownDate(const std::string& key) {
  if (key.size() != 8) return key;
  return key.substr(4, 2) + "/" + key.substr(6, 2) + "/" + key.substr(2, 2);
}

struct BookRow {
  std::string key, type;
  std::int64_t shares;  // thousandths
};

std::vector<BookRow> ReadBookRows(const std::string& fundPath, bool& opened) {
  std::vector<BookRow> rows;
  opened = OpenFundPair(fundPath);
  if (!opened) return rows;
  WalkActiveRecords(FundDbf, FundNtx, [&rows] {
    double shares = 0;
    SCDDFGET(FundDbf, kTransShares, &shares);
    rows.push_back({StoredText(FundDbf, kTransDate), StoredText(FundDbf, kTransAction),
                    WholeUnits(shares, 3)});
  });
  CloseFundPair();
  return rows;
}

std::string Shares(std::int64_t thousandths) {
  return Fixed(static_cast<double>(thousandths) / 1000.0, 3);
}

}  // namespace

std::string ReconciliationText(const std::string& fundPath, const OfxHolding& holding,
                               const std::string& statementStart) {
  if (holding.positions.empty()) return {};
  const OfxPosition* newest = &holding.positions.front();
  for (const OfxPosition& p : holding.positions)
    if (p.dateKey > newest->dateKey) newest = &p;
  const std::string& asOf = newest->dateKey;
  bool opened = false;
  const std::vector<BookRow> rows = ReadBookRows(fundPath, opened);
  if (!opened) return "The books could not be read to reconcile them with the statement.";

  std::int64_t books = 0;
  for (const BookRow& row : rows)
    if (row.key <= asOf) books += IsPurchaseAction(row.type) ? row.shares : -row.shares;
  const std::int64_t statement = WholeUnits(newest->units, 3);
  if (books == statement)
    return "Reconciled: the statement and the books both hold " + Shares(statement) +
           " shares on " + ShownDate(asOf) + ".";

  const std::int64_t difference = statement - books;
  std::string text = "Not reconciled: on " + ShownDate(asOf) + " the statement holds " +
                     Shares(statement) + " shares, the books " + Shares(books) + ", " +
                     Shares(difference < 0 ? -difference : difference) +
                     (difference < 0 ? " more" : " fewer") + " in the books.";
  // Rows on either side that the other lacks.
  std::multiset<std::tuple<std::string, std::string, std::int64_t>> inStatement;
  std::string first = statementStart;
  for (const OfxTrade& t : holding.trades) {
    inStatement.insert({t.dateKey, t.type, WholeUnits(t.shares, 3)});
    if (first.empty() || t.dateKey < first) first = t.dateKey;
  }
  std::vector<std::string> reasons;
  for (const OfxTrade& t : holding.trades)
    if (t.dateKey > asOf)
      reasons.push_back(ShownDate(t.dateKey) + " " + t.type + " of " +
                        Shares(WholeUnits(t.shares, 3)) + " shares: dated after the statement.");
  for (const BookRow& row : rows) {
    if (row.key < first || row.key > asOf) continue;
    const auto it = inStatement.find({row.key, row.type, row.shares});
    if (it != inStatement.end()) {
      inStatement.erase(it);
      continue;
    }
    reasons.push_back(ShownDate(row.key) + " " + row.type + " of " + Shares(row.shares) +
                      " shares: in the books, not in the statement.");
  }
  if (reasons.empty()) {
    text += "\nNo row explains it: a transaction of " +
            Shares(difference < 0 ? -difference : difference) +
            " shares may be missing from the download or from the books.";
  } else {
    text += "\nRows that may explain it:";
    for (const std::string& r : reasons) text += "\n  " + r;
  }
  return text;
}
