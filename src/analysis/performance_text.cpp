#include "analysis/performance_text.h"

#include <cmath>
#include <cstdio>

#include "data/field_values.h"

namespace {

void AppendColumn(std::string& row, const TextColumn& column, const std::string& text, bool first) {
  if (!first) row += ' ';
  const auto width = static_cast<std::size_t>(column.width);
  const std::size_t pad = text.size() < width ? width - text.size() : 0;
  if (first) {
    row += text;
    row.append(pad, ' ');
  } else {
    row.append(pad, ' ');
    row += text;
  }
}

std::string RowText(const std::vector<TextColumn>& columns, const std::vector<std::string>& texts) {
  std::string row;
  for (std::size_t i = 0; i < columns.size() && i < texts.size(); ++i) {
    AppendColumn(row, columns[i], texts[i], i == 0);
  }
  return row;
}

}  // namespace

std::string ColumnsText(const std::vector<TextColumn>& columns,
                        const std::vector<std::string>& texts) {
  return RowText(columns, texts);
}

const std::vector<TextColumn>& PerformanceColumns() {
  static const std::vector<TextColumn> columns = {
      {"Fund", 11}, {"Invested", 12}, {"Withdrawn", 12},      {"Reinvested", 12},    {"Value", 12},
      {"Gain", 12}, {"Growth", 9},    {"Money-weighted", 14}, {"Time-weighted", 14},
  };
  return columns;
}

const std::vector<TextColumn>& PrintedHoldingColumns() {
  static const std::vector<TextColumn> columns = {{"Fund", 11}, {"Value", 14}, {"Growth", 10}};
  return columns;
}

const std::vector<TextColumn>& PrintedPeriodColumns() {
  static const std::vector<TextColumn> columns = {
      {"Fund", 11}, {"Invested", 10},  {"Withdrawn", 10}, {"Reinvested", 10},
      {"Gain", 10}, {"Money-wtd", 11}, {"Time-wtd", 11},
  };
  return columns;
}

std::string HeadingText(const std::vector<TextColumn>& columns) {
  std::vector<std::string> heads;
  for (const TextColumn& c : columns) heads.emplace_back(c.head);
  return RowText(columns, heads);
}

std::string MoneyText(std::optional<double> dollars) {
  if (!dollars) return "n/a";
  const double cents = RoundToDecimals(*dollars, 2);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", cents == 0 ? 0.0 : cents);
  return text;
}

std::string PercentText(double rate) {
  const double percent = RoundToDecimals(rate * 100, 2);
  char text[64];
  if (percent == 0) return "0.00 %";
  std::snprintf(text, sizeof text, "%+.2f %%", percent);
  return text;
}

std::string ReturnText(std::optional<ReturnFigure> figure) {
  if (!figure) return "n/a ";
  return PercentText(figure->rate) + (figure->annualised ? " " : "*");
}

std::string PerformanceRowText(const PerformanceRow& row) {
  const PeriodFigures& f = row.figures;
  return RowText(PerformanceColumns(),
                 {row.fund, MoneyText(f.invested), MoneyText(f.withdrawn), MoneyText(f.reinvested),
                  MoneyText(f.value), MoneyText(f.gain), row.growth, ReturnText(f.moneyWeighted),
                  ReturnText(f.timeWeighted)});
}

std::string PrintedHoldingRowText(const PerformanceRow& row) {
  return RowText(PrintedHoldingColumns(), {row.fund, MoneyText(row.figures.value), row.growth});
}

std::string PrintedPeriodRowText(const PerformanceRow& row) {
  const PeriodFigures& f = row.figures;
  return RowText(PrintedPeriodColumns(),
                 {row.fund, MoneyText(f.invested), MoneyText(f.withdrawn), MoneyText(f.reinvested),
                  MoneyText(f.gain), ReturnText(f.moneyWeighted), ReturnText(f.timeWeighted)});
}
