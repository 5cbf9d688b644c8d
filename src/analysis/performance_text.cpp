#include "analysis/performance_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "data/field_values.h"

namespace {

// Characters of UTF-8 text: its bytes less the continuation bytes.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// At most n characters of the text, never half of one.
std::string Prefix(const std::string& text, std::size_t n) {
  std::size_t seen = 0, at = 0;
  for (; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == n) break;
  }
  return text.substr(0, at);
}

void AppendColumn(std::string& row, const TextColumn& column, const std::string& text, bool first) {
  if (!first) row += ' ';
  const auto width = static_cast<std::size_t>(column.width);
  const std::size_t size = Characters(text);
  const std::size_t pad = size < width ? width - size : 0;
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

PerformanceTable PerformanceTableText(const std::vector<PerformanceRow>& rows) {
  const char* const heads[] = {"Fund", "Invested", "Withdrawn",      "Reinvested",   "Value",
                               "Gain", "Growth",   "Money-weighted", "Time-weighted"};
  std::vector<std::vector<std::string>> cells;
  for (const PerformanceRow& row : rows) {
    const PeriodFigures& f = row.figures;
    const std::string fund =
        row.details.empty() ? row.fund : Prefix(row.fund + " " + row.details, kFundTextRoom);
    cells.push_back({fund, GroupedMoneyText(f.invested), GroupedMoneyText(f.withdrawn),
                     GroupedMoneyText(f.reinvested), GroupedMoneyText(f.value),
                     GroupedMoneyText(f.gain), row.growth, ReturnText(f.moneyWeighted),
                     ReturnText(f.timeWeighted)});
  }
  std::vector<TextColumn> columns;
  for (std::size_t c = 0; c < std::size(heads); ++c) {
    std::size_t width = Characters(heads[c]);
    for (const auto& texts : cells) width = std::max(width, Characters(texts[c]));
    columns.push_back({heads[c], static_cast<int>(width)});
  }
  PerformanceTable table;
  table.heads = HeadingText(columns);
  for (const auto& texts : cells) table.rows.push_back(RowText(columns, texts));
  return table;
}

std::string ColumnsText(const std::vector<TextColumn>& columns,
                        const std::vector<std::string>& texts) {
  return RowText(columns, texts);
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

std::string GroupedMoneyText(std::optional<double> dollars) {
  std::string text = MoneyText(dollars);
  if (!dollars) return text;
  const std::size_t digits = text.find_first_of("0123456789");
  const std::size_t point = text.find('.');
  for (std::size_t at = point; at > digits + 3; at -= 3) text.insert(at - 3, 1, ',');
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

std::string PrintedHoldingRowText(const PerformanceRow& row) {
  return RowText(PrintedHoldingColumns(), {row.fund, MoneyText(row.figures.value), row.growth});
}

std::string PrintedPeriodRowText(const PerformanceRow& row) {
  const PeriodFigures& f = row.figures;
  return RowText(PrintedPeriodColumns(),
                 {row.fund, MoneyText(f.invested), MoneyText(f.withdrawn), MoneyText(f.reinvested),
                  MoneyText(f.gain), ReturnText(f.moneyWeighted), ReturnText(f.timeWeighted)});
}
