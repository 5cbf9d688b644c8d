#pragma once
// Reads the portfolio's books for the returns, through the library and the
// program's file recipes: the master records in the order of the master
// index, and each fund's transactions and NAV history. Nothing is written;
// records flagged deleted are left out, whatever an index holds for them.
// Needs the master pair open and no fund's pairs open.

#include "analysis/fund_history.h"

PortfolioHistory ReadPortfolioHistory();
