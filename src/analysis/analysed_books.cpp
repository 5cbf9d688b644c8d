#include "analysis/analysed_books.h"

#include "analysis/day_numbers.h"
#include "platform/clock/clock.h"

std::string AnalysedBooks::ReadingNote() const {
  std::vector<std::string> unread, disagreeing;
  for (const FundHistory& f : history.funds) {
    if (!f.readable) {
      unread.push_back(f.name);
    } else if (!f.BalanceAgrees()) {
      disagreeing.push_back(f.name);
    }
  }
  if (unread.size() == 1) {
    return "The files of fund " + unread.front() + " could not be read: its figures show n/a.";
  }
  if (unread.size() > 1) {
    return "The files of " + std::to_string(unread.size()) +
           " funds could not be read, among them " + unread.front() + ": their figures show n/a.";
  }
  if (!disagreeing.empty()) {
    return "The share balance of fund " + disagreeing.front() +
           " is not the sum of its transactions: its returns show n/a.";
  }
  return "";
}

std::string AnalysedBooks::LaterNote() const {
  std::vector<const FundHistory*> all;
  for (const FundHistory& f : history.funds) all.push_back(&f);
  return LaterEntriesNote(LeftOutOf(all));
}

std::string AnalysedBooks::LaterNote(const FundHistory& fund) const {
  return LaterEntriesNote(LeftOutOf({&fund}));
}

std::string AnalysedBooks::Notes() const {
  const std::string reading = ReadingNote(), later = LaterNote();
  return reading + (!reading.empty() && !later.empty() ? "\n" : "") + later;
}

std::unique_ptr<AnalysedBooks> ReadAnalysedBooks(const RecordSightings& sightings) {
  auto books = std::make_unique<AnalysedBooks>();
  books->history = ReadPortfolioHistory(sightings);
  TakeAsOf(books->history, TodayNumber());
  books->funds = PriceEveryFund(books->history);
  return books;
}

int TodayNumber() {
  return DayOfCivilDate(platform::Today());
}
