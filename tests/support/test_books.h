#pragma once
// Books written for a test before the program runs on them, with the
// program's own file recipes: funds with their master records,
// transactions with their date keys, NAV history entries.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Runs work in dir with the library up and the master pair open (created
// when missing).
void WithBooksOpen(const std::filesystem::path& dir, const std::function<void()>& work);

// A fund "!" + stem with its four files and a master record of these values.
void WriteFund(const std::filesystem::path& dir, const std::string& stem, double nav,
               double shares, const std::string& trend);
// A fund's four files without a master record.
void WriteFundFilesOnly(const std::filesystem::path& dir, const std::string& stem);
// A transaction appended to the fund's table with its date key; its record
// number.
int WriteTransaction(const std::filesystem::path& dir, const std::string& stem,
                     const std::string& date, double dollars, double nav, double shares,
                     const std::string& action);
// Many transactions at once, each also entered in the NAV history when asked
// (as the transaction form does).
struct TestTrade {
  std::string date;  // MM/DD/YY
  double dollars, nav, shares;
  std::string action;
};
void WriteTrades(const std::filesystem::path& dir, const std::string& stem,
                 const std::vector<TestTrade>& trades, bool withNavHistory);
// An entry appended to the fund's NAV history with its date key.
void WriteNav(const std::filesystem::path& dir, const std::string& stem, const std::string& date,
              double nav);

}  // namespace testing_support
