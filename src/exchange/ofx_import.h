#pragma once
// An investment statement into a fund: the transactions of the security the
// user chose, checked as the transaction form checks an entry, and the
// prices of its positions, stored as one user operation with the rows
// already in the books skipped; then the summary, which counts what was not
// the fund's and reconciles the books with the statement.

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/fund_import.h"
#include "exchange/ofx_statement.h"

// The holding a fund's name suggests: the first whose ticker or name
// holds the fund's name (without its "!"), else the first.
std::size_t GuessHolding(const OfxStatement& statement, const std::string& fundPath);

// "EXMPX  Example 500 Index Fund  (12345678)", for the lists.
std::string HoldingText(const OfxHolding& holding);

// A transaction as the preview shows it: "01/16/23  Deposit  20.00  10.500  210.00  BUYMF".
std::string TradeText(const OfxTrade& trade);

ImportOutcome RunOfxImport(const std::string& ofxPath, const std::string& fundPath,
                           const OfxStatement& statement, std::size_t holding);
