#include "reports/report_layout.h"

#include <cstddef>
#include <cstring>

#include "data/formatting.h"
#include "data/fund_files.h"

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

char* PutRegistryRow(char* at, std::string_view dateText, std::string_view actionText,
                     std::string_view navText, std::string_view sharesText,
                     std::string_view dollarsText) {
  // The first character of the action whole, as FirstCharacter has it; a
  // blank for none.
  std::string_view letter = " ";
  if (!actionText.empty()) {
    std::size_t end = 1;
    while (end < actionText.size() && (static_cast<unsigned char>(actionText[end]) & 0xC0) == 0x80)
      ++end;
    letter = actionText.substr(0, end);
  }
  // The fields as the fund's layout stores them, a date shown whole and a
  // letter of one byte: every piece of a known size at a known place (a
  // report puts a row for every transaction of the fund).
  constexpr std::size_t kDate = 8, kNav = kNavField.width, kShares = kSharesField.width,
                        kDollars = kDollarsField.width;
  if (dateText.size() == kDate && letter.size() == 1 && navText.size() == kNav &&
      sharesText.size() == kShares && dollarsText.size() == kDollars) {
    constexpr std::size_t kRow = RegistryRowRoom(kDate, 1, kNav, kShares, kDollars);
    std::memset(at, ' ', kRow);
    std::memcpy(at + 6, dateText.data(), kDate);
    at[6 + kDate + 1] = letter[0];
    std::memcpy(at + 6 + kDate + 2 + 10, navText.data(), kNav);
    std::memcpy(at + 6 + kDate + 2 + 10 + kNav + 10, sharesText.data(), kShares);
    std::memcpy(at + kRow - kDollars, dollarsText.data(), kDollars);
    return at + kRow;
  }
  const auto blanks = [&](std::size_t n) {
    std::memset(at, ' ', n);
    at += n;
  };
  const auto text = [&](std::string_view piece) {
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  };
  blanks(6);
  text(dateText);
  blanks(1);
  text(letter);
  blanks(10);
  text(navText);
  blanks(10);
  text(sharesText);
  blanks(10);
  text(dollarsText);
  return at;
}

void AppendRegistryRow(std::string& out, std::string_view dateText, std::string_view actionText,
                       std::string_view navText, std::string_view sharesText,
                       std::string_view dollarsText) {
  const std::size_t start = out.size();
  out.resize(start + RegistryRowRoom(dateText.size(), actionText.size(), navText.size(),
                                     sharesText.size(), dollarsText.size()));
  char* const end =
      PutRegistryRow(out.data() + start, dateText, actionText, navText, sharesText, dollarsText);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string RegistryRowText(std::string_view dateText, std::string_view actionText,
                            std::string_view navText, std::string_view sharesText,
                            std::string_view dollarsText) {
  std::string row;
  AppendRegistryRow(row, dateText, actionText, navText, sharesText, dollarsText);
  return row;
}

int CentredTitleX(std::string_view title, int pageWidth) {
  const int free = kPageColumns - ColumnCount(title);
  if (free <= 0) return 0;
  return (free / 2) * (pageWidth / kPageColumns);
}
