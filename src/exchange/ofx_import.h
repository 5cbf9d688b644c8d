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

// The holding that is likely the fund's: the first whose ticker is the
// ticker of the fund's details (FUNDINFO.DBF in the books folder), else
// whose name is the fund's full name (ignoring case and spacing), else whose
// name holds that full name or is held in it, else whose ticker or name
// holds the fund's file name (without its "!"); the first when none does.
std::size_t GuessHolding(const OfxStatement& statement, const std::string& fundPath);

// "EXGRX | Example Growth Fund | 222 | 2 transactions", for the list.
std::string HoldingText(const OfxHolding& holding);

// A transaction as the preview shows it, in columns for a fixed-pitch font:
// "01/16/23  Deposit      210.00    20.00     10.500  BUYMF".
std::string TradeText(const OfxTrade& trade);

// A position's price for a day the NAV history holds with another NAV is
// stored only with replaceCorrections, the user's yes: without it nothing
// is stored and the outcome's corrections and message ask for it.
ImportOutcome RunOfxImport(const std::string& ofxPath, const std::string& fundPath,
                           const OfxStatement& statement, std::size_t holding,
                           bool replaceCorrections = false);
