#include "analysis/analysed_books.h"

#include "analysis/day_numbers.h"

std::string AnalysedBooks::ReadingNote() const {
  std::vector<std::string> unread;
  for (const FundHistory& f : history.funds) {
    if (!f.readable) unread.push_back(f.name);
  }
  if (unread.empty()) return "";
  if (unread.size() == 1) {
    return "The files of fund " + unread.front() + " could not be read: its figures show n/a.";
  }
  return "The files of " + std::to_string(unread.size()) + " funds could not be read, among them " +
         unread.front() + ": their figures show n/a.";
}

std::unique_ptr<AnalysedBooks> ReadAnalysedBooks() {
  auto books = std::make_unique<AnalysedBooks>();
  books->history = ReadPortfolioHistory();
  books->funds = PriceEveryFund(books->history);
  return books;
}

int TodayNumber() {
  return DayOfCivilDate(platform::Today());
}
