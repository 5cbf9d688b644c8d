#pragma once
// The books read once for a dialog or a report, with each fund's NAVs of
// every day, which the figures and the charts are computed from.

#include <memory>
#include <string>

#include "analysis/books_reading.h"
#include "analysis/period_figures.h"

struct AnalysedBooks {
  PortfolioHistory history;
  std::vector<PricedFund> funds;  // one per fund of the history, referring to it

  AnalysedBooks() = default;
  AnalysedBooks(const AnalysedBooks&) = delete;
  AnalysedBooks& operator=(const AnalysedBooks&) = delete;

  // The note that says which funds' files could not be read, or whose share
  // balance differs from their transactions; "" when there are none.
  std::string ReadingNote() const;
};

// Reads the books (ReadPortfolioHistory) and prices every fund.
std::unique_ptr<AnalysedBooks> ReadAnalysedBooks();
// Today as a day number.
int TodayNumber();
