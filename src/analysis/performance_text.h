#pragma once
// The performance figures as text: the rows of the performance dialog (in
// the fixed-pitch font, one column per figure) and of the printed report.

#include <optional>
#include <string>
#include <vector>

#include "analysis/performance_table.h"

// What the mark of a return for less than a year says, under the figures.
inline constexpr const char* kPeriodMarkNote =
    "* for the period, which is shorter than a year; other returns are annual.";

// A column of a row: its head and its width in characters. Columns are
// separated by one blank; the fund's is aligned left, the others right.
struct TextColumn {
  const char* head;
  int width;
};

// The dialog's table: the line of heads and a line per row, in the columns
// fund, invested, withdrawn, reinvested, value, gain, growth, money-weighted
// and time-weighted return, each as wide as its widest text (its head
// included), dollars with thousands separators. The fund's column names a
// fund by its file name and, when its details say more, its full name and
// ticker, cut to kFundTextRoom characters.
struct PerformanceTable {
  std::string heads;
  std::vector<std::string> rows;
};
inline constexpr std::size_t kFundTextRoom = 34;
PerformanceTable PerformanceTableText(const std::vector<PerformanceRow>& rows);

// The printed report's columns, within the page's 80: the holdings today
// (fund, value, growth) and, per period, the money and the returns (fund,
// invested, withdrawn, reinvested, gain, money-weighted, time-weighted).
const std::vector<TextColumn>& PrintedHoldingColumns();
const std::vector<TextColumn>& PrintedPeriodColumns();
std::string PrintedHoldingRowText(const PerformanceRow& row);
std::string PrintedPeriodRowText(const PerformanceRow& row);
// The line of column heads.
std::string HeadingText(const std::vector<TextColumn>& columns);
// A row of the columns with these texts, one for each column.
std::string ColumnsText(const std::vector<TextColumn>& columns,
                        const std::vector<std::string>& texts);

// Dollars with their cents ("1234.56", "-15.44"), or "n/a".
std::string MoneyText(std::optional<double> dollars);
// The same with thousands separators ("1,234.56").
std::string GroupedMoneyText(std::optional<double> dollars);
// A return in per cent with its sign to the basis point, then "*" when it is
// for a period shorter than a year and a blank when annual
// ("+37.34 % ", "-8.33 %*", "0.00 % "), or "n/a ".
std::string ReturnText(std::optional<ReturnFigure> figure);
// The return alone, without the mark: "+37.34 %".
std::string PercentText(double rate);
