#include "exchange/ofx_text.h"

#include <cctype>

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string DateDigits(std::string_view value) {
  if (value.size() < 8) return {};
  for (std::size_t i = 0; i < 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(value[i]))) return {};
  return std::string(value.substr(0, 8));
}

}  // namespace

bool StartsAsOfx(std::string_view head) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  head = Trimmed(head);
  if (Upper(head.substr(0, 10)) == "OFXHEADER:") return true;
  if (head.substr(0, 5) != "<?xml") return false;
  const std::string upper = Upper(head.substr(0, 1024));
  const std::size_t declarationEnd = upper.find("?>");
  if (declarationEnd == std::string::npos) return false;
  return Trimmed(std::string_view(upper).substr(declarationEnd + 2)).substr(0, 5) == "<?OFX";
}

OfxWrittenDates ReadWrittenDates(std::string_view text) {
  OfxWrittenDates dates;
  bool inTrade = false, inPosition = false;
  std::string fitid, tradeDate, uniqueId, priceDate;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) break;
    const std::string tag = Upper(Trimmed(text.substr(at + 1, close - at - 1)));
    const std::size_t next = text.find('<', close);
    const std::string_view value = Trimmed(
        text.substr(close + 1, (next == std::string_view::npos ? text.size() : next) - close - 1));
    at = close + 1;
    if (tag == "INVTRAN") {
      inTrade = true;
      fitid.clear();
      tradeDate.clear();
    } else if (tag == "/INVTRAN" && inTrade) {
      inTrade = false;
      dates.trades[fitid].push_back(tradeDate);
    } else if (tag == "INVPOS") {
      inPosition = true;
      uniqueId.clear();
      priceDate.clear();
    } else if (tag == "/INVPOS" && inPosition) {
      inPosition = false;
      dates.positions[uniqueId].push_back(priceDate);
    } else if (inTrade && tag == "FITID") {
      fitid = std::string(value);
    } else if (inTrade && tag == "DTTRADE") {
      tradeDate = DateDigits(value);
    } else if (inPosition && tag == "UNIQUEID") {
      uniqueId = std::string(value);
    } else if (inPosition && tag == "DTPRICEASOF") {
      priceDate = DateDigits(value);
    } else if (tag == "DTSTART" && dates.start.empty()) {
      dates.start = DateDigits(value);
    }
  }
  return dates;
}

std::string TakeDate(std::map<std::string, std::vector<std::string>>& dates, const std::string& key,
                     std::map<std::string, std::size_t>& taken) {
  const auto it = dates.find(key);
  if (it == dates.end()) return {};
  std::size_t& next = taken[key];
  if (next >= it->second.size()) return {};
  return it->second[next++];
}
