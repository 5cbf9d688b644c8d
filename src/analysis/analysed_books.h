#pragma once
// The books read once for a dialog or a report, taken as of today (what is
// dated after it left out: books_as_of.h), with each fund's NAVs of every
// day, which the figures and the charts are computed from.

#include <memory>
#include <string>

#include "analysis/books_as_of.h"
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
  // The note that says what was left out as dated after today, of all the
  // funds or of one; "" when nothing was.
  std::string LaterNote() const;
  std::string LaterNote(const FundHistory& fund) const;
  // The reading note and the note of what was left out, a line each.
  std::string Notes() const;
};

// Reads the books (ReadPortfolioHistory, showing each record to the
// sightings), takes them as of today and prices every fund.
std::unique_ptr<AnalysedBooks> ReadAnalysedBooks(const RecordSightings& sightings = {});
// Today as a day number.
int TodayNumber();
