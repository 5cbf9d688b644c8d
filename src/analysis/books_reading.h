#pragma once
// Reads the portfolio's books for the returns, through the library and the
// program's file recipes: the master records in the order of the master
// index, and each fund's transactions and NAV history. Nothing is written;
// records flagged deleted are left out, whatever an index holds for them.
// Needs the master pair open and no fund's pairs open.

#include <cstddef>
#include <functional>

#include "analysis/fund_history.h"

// What another reader of the same books takes from this walk, so that the
// books are read once for both (the export's CSV text): each is called with
// the record current, the fund given by its place among the master records.
// What was seen of a fund that is not readable is only part of its files.
struct RecordSightings {
  std::function<void(std::size_t fund)> transaction;  // FundDbf's record
  std::function<void(std::size_t fund)> nav;          // NavDbf's record
};

PortfolioHistory ReadPortfolioHistory(const RecordSightings& sightings = {});
