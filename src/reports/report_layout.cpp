#include "reports/report_layout.h"

#include <cstddef>

#include "data/formatting.h"

namespace {

// The next token of text from pos, as strtok finds it: leading delimiters
// skipped, the token ending at the next delimiter, which is consumed.
std::optional<std::string> NextToken(std::string_view text, std::size_t& pos,
                                     std::string_view delimiters) {
  const std::size_t start = text.find_first_not_of(delimiters, pos);
  if (start == std::string_view::npos) {
    pos = text.size();
    return std::nullopt;
  }
  std::size_t end = text.find_first_of(delimiters, start);
  if (end == std::string_view::npos) {
    pos = text.size();
    end = text.size();
  } else {
    pos = end + 1;
  }
  return std::string(text.substr(start, end - start));
}

// Characters, not bytes: a UTF-8 sequence takes one column.
int ColumnCount(std::string_view text) {
  int count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::optional<PrinterEntry> SplitDeviceEntry(std::string_view entry) {
  std::size_t pos = 0;
  auto device = NextToken(entry, pos, ",");
  auto driver = NextToken(entry, pos, ", ");
  auto port = NextToken(entry, pos, ", ");
  if (!device || !driver || !port) return std::nullopt;
  return PrinterEntry{std::move(*device), std::move(*driver), std::move(*port)};
}

std::string OverviewRowText(std::string_view key, std::string_view navText,
                            std::string_view trendText, std::string_view sharesText,
                            std::string_view valueText) {
  const int gap = 20 - static_cast<int>(valueText.size());
  std::string row = "   ";
  row += key;
  row.append(10, ' ');
  row += navText;
  row += ' ';
  row += trendText;
  row.append(10, ' ');
  row += sharesText;
  row.append(gap > 0 ? static_cast<std::size_t>(gap) : 1, ' ');
  row += valueText;
  return row;
}

std::string RegistryRowText(std::string_view dateText, std::string_view actionText,
                            std::string_view navText, std::string_view sharesText,
                            std::string_view dollarsText) {
  std::string row(6, ' ');
  row += dateText;
  row += ' ';
  row += actionText.empty() ? std::string(1, ' ') : FirstCharacter(actionText);
  row.append(10, ' ');
  row += navText;
  row.append(10, ' ');
  row += sharesText;
  row.append(10, ' ');
  row += dollarsText;
  return row;
}

int CentredTitleX(std::string_view title, int pageWidth) {
  const int free = kPageColumns - ColumnCount(title);
  if (free <= 0) return 0;
  return (free / 2) * (pageWidth / kPageColumns);
}
