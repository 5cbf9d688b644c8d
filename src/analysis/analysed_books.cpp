#include "analysis/analysed_books.h"

#include "analysis/day_numbers.h"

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

std::unique_ptr<AnalysedBooks> ReadAnalysedBooks() {
  auto books = std::make_unique<AnalysedBooks>();
  books->history = ReadPortfolioHistory();
  books->funds = PriceEveryFund(books->history);
  return books;
}

int TodayNumber() {
  return DayOfCivilDate(platform::Today());
}
