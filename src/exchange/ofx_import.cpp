#include "exchange/ofx_import.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "data/field_values.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/trans_entry.h"
#include "exchange/book_walk.h"
#include "exchange/csv_dates.h"
#include "exchange/import_rows.h"
#include "exchange/import_store.h"
#include "exchange/navs_kept_text.h"
#include "exchange/ofx_reconcile.h"

namespace {

constexpr const char* kNothingStored = "\nNothing was imported.";

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Lower case with its blanks run together and cut at either end: "Abc  Fund "
// and "abc fund" name the same security.
std::string Folded(const std::string& text) {
  std::string folded;
  for (char c : Lower(text)) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!folded.empty() && folded.back() != ' ') folded += ' ';
    } else {
      folded += c;
    }
  }
  if (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

std::optional<platform::CivilDate> DateOfKey(const std::string& key, std::string& why) {
  if (key.size() != 8) {
    why = "no date";
    return std::nullopt;
  }
  return ReadCsvDate(key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2),
                     DateFormat::Iso, why);
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "1 dividend paid in cash, 2 bank lines": the kinds skipped as no fund's.
std::string SkippedKinds(const OfxSkipped& skipped, std::size_t otherSecurities) {
  std::vector<std::string> parts;
  if (skipped.cashIncome > 0)
    parts.push_back(Counted(skipped.cashIncome, "income paid in cash", "incomes paid in cash"));
  if (skipped.expenses > 0) parts.push_back(Counted(skipped.expenses, "fee", "fees"));
  if (skipped.bankLines > 0) parts.push_back(Counted(skipped.bankLines, "bank line", "bank lines"));
  if (skipped.otherKinds > 0)
    parts.push_back(Counted(skipped.otherKinds, "of a kind the registry has no type for",
                            "of kinds the registry has no type for"));
  if (otherSecurities > 0)
    parts.push_back(Counted(otherSecurities, "of another security", "of other securities"));
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text;
}

// "ABCBX, Abc Balanced Fund, account 12345678".
std::string SecurityText(const OfxHolding& h) {
  return (h.ticker.empty() ? h.uniqueId : h.ticker) + (h.name.empty() ? "" : ", " + h.name) +
         ", account " + h.account;
}

}  // namespace

std::size_t GuessHolding(const OfxStatement& statement, const std::string& fundPath) {
  const std::optional<FundDetails> details = ReadFundDetails(FileNameOf(fundPath));
  const auto first = [&](auto matches) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < statement.holdings.size(); ++i)
      if (matches(statement.holdings[i])) return i;
    return std::nullopt;
  };
  // The ticker names a security exactly; the full name nearly so.
  const std::string ticker = details ? Folded(details->ticker) : std::string();
  if (!ticker.empty())
    if (auto i = first([&](const OfxHolding& h) { return Folded(h.ticker) == ticker; })) return *i;
  const std::string title = details ? Folded(details->title) : std::string();
  if (!title.empty()) {
    if (auto i = first([&](const OfxHolding& h) { return Folded(h.name) == title; })) return *i;
    if (auto i = first([&](const OfxHolding& h) {
          const std::string name = Folded(h.name);
          return !name.empty() &&
                 (name.find(title) != std::string::npos || title.find(name) != std::string::npos);
        }))
      return *i;
  }
  const std::string name = Lower(DetailsNameOf(fundPath));
  if (name.empty()) return 0;
  return first([&](const OfxHolding& h) {
           return Lower(h.ticker).find(name) != std::string::npos ||
                  Lower(h.name).find(name) != std::string::npos;
         })
      .value_or(0);
}

std::string HoldingText(const OfxHolding& holding) {
  const std::string ticker = holding.ticker.empty() ? holding.uniqueId : holding.ticker;
  return ticker + " | " + (holding.name.empty() ? "(no name)" : holding.name) + " | " +
         holding.account + " | " + Counted(holding.trades.size(), "transaction", "transactions");
}

std::string TradeText(const OfxTrade& trade) {
  std::string why;
  const auto date = DateOfKey(trade.dateKey, why);
  const std::string day = date ? LibraryDateText(*date) : trade.dateKey;
  char text[160];
  std::snprintf(text, sizeof text, "%-8s  %-8s %10s %8s %10s  %s", day.c_str(), trade.type.c_str(),
                Fixed(trade.dollars, 2).c_str(), Fixed(trade.nav, 2).c_str(),
                Fixed(trade.shares, 3).c_str(), trade.kind.c_str());
  return text;
}

ImportOutcome RunOfxImport(const std::string& ofxPath, const std::string& fundPath,
                           const OfxStatement& statement, std::size_t holdingIndex,
                           bool replaceCorrections) {
  ImportOutcome outcome;
  const std::string fileName = FileNameOf(ofxPath);
  if (holdingIndex >= statement.holdings.size()) {
    outcome.message = fileName + ": no security is chosen." + kNothingStored;
    return outcome;
  }
  const OfxHolding& holding = statement.holdings[holdingIndex];

  // Every transaction as the form would take it, or the first it would not.
  std::vector<ImportedTransaction> rows;
  for (std::size_t i = 0; i < holding.trades.size(); ++i) {
    const OfxTrade& t = holding.trades[i];
    std::string why;
    const auto date = DateOfKey(t.dateKey, why);
    const std::string where =
        fileName + ", transaction " + t.fitid + " (" + t.kind + " of " + t.dateKey + "):\n";
    if (!date) {
      outcome.message = where + why + kNothingStored;
      return outcome;
    }
    TransEntry entry;
    const TransEntryTexts texts{LibraryDateText(*date), t.type, Fixed(t.dollars, 2),
                                Fixed(t.nav, 2), Fixed(t.shares, 3)};
    if (auto refused = ReadTransEntry(texts, entry)) {
      outcome.message = where + refused->message + kNothingStored;
      return outcome;
    }
    rows.push_back({i + 1, entry.date, StoredDateText(*date), entry.type, entry.dollars, entry.nav,
                    entry.shares});
  }
  // The positions' prices for the NAV history; a price the history could
  // not hold is left out of it (it is no transaction of the fund).
  std::vector<ImportedNav> prices;
  for (const OfxPosition& p : holding.positions) {
    std::string why;
    const auto date = DateOfKey(p.dateKey, why);
    const std::string typed = Fixed(p.unitPrice, 2);
    if (!p.hasPrice || !date || CheckImportedNav(typed, p.unitPrice)) continue;
    prices.emplace_back(0, StoredDateText(*date),
                        static_cast<double>(WholeUnits(p.unitPrice, 2)) / 100.0);
  }
  if (rows.empty() && prices.empty()) {
    outcome.message = fileName + " holds no transactions or prices of " +
                      (holding.ticker.empty() ? holding.uniqueId : holding.ticker) + "." +
                      kNothingStored;
    return outcome;
  }

  const StoreResult result =
      StoreTransactionsAndPrices(fundPath, rows, prices, {}, std::nullopt, replaceCorrections);
  if (!result.refusal.empty()) {
    outcome.message = result.refusal + kNothingStored;
    return outcome;
  }
  if (!result.corrections.empty()) {
    outcome.corrections = result.corrections;
    outcome.message = fileName + " prices " + Counted(result.corrections.size(), "day", "days") +
                      " of the NAV history at another NAV:" + CorrectionsText(result.corrections) +
                      "\nReplace the NAVs of the history with the statement's prices?";
    return outcome;
  }
  if (!result.failedFile.empty()) {
    outcome.writeFailed = true;
    outcome.message = result.failure;
    return outcome;
  }

  std::size_t otherSecurities = 0;
  for (std::size_t i = 0; i < statement.holdings.size(); ++i)
    if (i != holdingIndex)
      otherSecurities +=
          statement.holdings[i].trades.size() + statement.holdings[i].skipped.cashIncome +
          statement.holdings[i].skipped.expenses + statement.holdings[i].skipped.otherKinds;
  OfxSkipped skipped = holding.skipped;
  skipped.bankLines = statement.bankLines;
  const std::size_t notTheFunds = skipped.Total() + otherSecurities;
  const std::size_t read = holding.trades.size() + notTheFunds;

  outcome.stored = true;
  outcome.counts = result.counts;
  std::string& m = outcome.message;
  m = "Imported " + fileName + " (" + SecurityText(holding) + ") into the registry of " +
      FileNameOf(fundPath) + ":\n" + Counted(read, "transaction", "transactions") +
      " read: " + std::to_string(result.counts.added) + " added, " +
      std::to_string(result.counts.skipped) + " skipped that were there already, " +
      std::to_string(notTheFunds) + " skipped as not the fund's";
  const std::string kinds = SkippedKinds(skipped, otherSecurities);
  m += kinds.empty() ? "." : " (" + kinds + ").";
  m += "\n" + Counted(result.counts.pricesAdded, "price", "prices") +
       " of the statement added to the NAV history.";
  if (result.counts.corrected > 0)
    m += "\n" + Counted(result.counts.corrected, "NAV", "NAVs") +
         " of the history corrected to the statement's prices.";
  m += NavsKeptText(
      result.navsKept,
      [&holding](std::size_t line) {
        return line >= 1 && line <= holding.trades.size() ? holding.trades[line - 1].fitid
                                                          : std::to_string(line);
      },
      "transaction", "transactions");
  if (statement.readerWarnings > 0) {
    m += "\nlibofx warned " + Counted(statement.readerWarnings, "time", "times") +
         " while reading the file";
    if (!statement.unknownElements.empty()) {
      m += " (elements it does not know: ";
      for (std::size_t i = 0; i < statement.unknownElements.size(); ++i)
        m += (i > 0 ? ", " : "") + statement.unknownElements[i];
      m += ")";
    }
    m += "; every amount, unit and price came through.";
  }
  const std::string reconciled = ReconciliationText(fundPath, holding, statement.start);
  if (!reconciled.empty()) m += "\n" + reconciled;
  return outcome;
}
