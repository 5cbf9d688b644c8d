#pragma once
// An investment statement (OFX or QFX) as libofx reads it: per security
// and account, its transactions typed as the registry types them and its
// positions, with the dates the file writes. What is not a transaction of
// a fund (income paid in cash, fees, bank lines, kinds the registry has no
// type for) is counted, not read.

#include <cstddef>
#include <string>
#include <vector>

// A transaction of a security as the registry will hold it.
struct OfxTrade {
  std::string fitid;
  std::string kind;                         // the file's name for it: BUYMF, REINVEST, ...
  std::string type;                         // Deposit, Reinvest or Withdraw
  std::string dateKey;                      // YYYYMMDD, the trade date as the file writes it
  double dollars = 0, nav = 0, shares = 0;  // as read, positive
};

// A position of the statement: its units held and its unit price as of
// its date.
struct OfxPosition {
  std::string dateKey;
  double units = 0;
  double unitPrice = 0;
  bool hasPrice = false;
};

// Kinds of transactions that are no fund's, counted where they come.
struct OfxSkipped {
  std::size_t cashIncome = 0;  // INCOME: dividends and distributions paid in cash
  std::size_t expenses = 0;    // INVEXPENSE
  std::size_t bankLines = 0;   // INVBANKTRAN: money in and out of the account
  std::size_t otherKinds = 0;  // splits, options, debt, journal entries, ...
  std::size_t Total() const { return cashIncome + expenses + bankLines + otherKinds; }
};

// One security held in one account.
struct OfxHolding {
  std::string account;   // ACCTID
  std::string uniqueId;  // the security's CUSIP or other id
  std::string ticker, name;
  std::vector<OfxTrade> trades;
  std::vector<OfxPosition> positions;
  OfxSkipped skipped;  // of this security
};

struct OfxStatement {
  std::vector<OfxHolding> holdings;
  std::string start;          // DTSTART of the transaction list, YYYYMMDD
  std::size_t bankLines = 0;  // of the accounts, no security's
  // Elements libofx does not know (its DTD lacks some that statements
  // carry), named once each, and the number of its complaints.
  std::vector<std::string> unknownElements;
  std::size_t readerWarnings = 0;
  std::string refusal;  // why the file cannot be imported; empty when it can
};

// The file is read whole (up to a size no statement reaches).
OfxStatement ReadOfxStatement(const std::string& path);
