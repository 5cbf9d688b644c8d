#include "exchange/navs_kept_text.h"

#include "exchange/csv_dates.h"

namespace {

// "12.34" of 1234 cents.
std::string CentsText(long long cents) {
  const std::string digits = std::to_string(cents / 100);
  const long long rest = cents % 100;
  return digits + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

}  // namespace

std::string NavsKeptText(const std::vector<HistoryNavKept>& kept,
                         const std::function<std::string(std::size_t line)>& rowName,
                         const char* one, const char* many) {
  constexpr std::size_t kListed = 8;
  if (kept.empty()) return {};
  std::string text = "\n" + std::to_string(kept.size()) + " " +
                     (kept.size() == 1 ? std::string(one) + " gives its day"
                                       : std::string(many) + " give their day") +
                     " a NAV other than the NAV history's; the history keeps its own:";
  for (std::size_t i = 0; i < kept.size() && i < kListed; ++i) {
    const HistoryNavKept& k = kept[i];
    text += "\n  " + rowName(k.line) + ", " + IsoFromStored(k.key) + ": " + CentsText(k.rowCents) +
            ", the history " + CentsText(k.historyCents);
  }
  if (kept.size() > kListed) text += "\n  and more.";
  return text;
}
