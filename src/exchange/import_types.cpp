#include "exchange/import_types.h"

#include <array>
#include <cctype>

#include "exchange/cell_text.h"

namespace {

struct TypeWords {
  const char* type;
  std::array<const char*, 8> words;  // lower case; nullptr after the last
};

constexpr std::array<TypeWords, 3> kTypes{{
    {"Deposit", {"deposit", "buy", "purchase", "bought", "contribution", "investment", nullptr}},
    {"Reinvest",
     {"reinvest", "reinvestment", "dividend reinvestment", "reinvest dividend",
      "reinvest capital gain", "reinvested dividend", "drip", nullptr}},
    {"Withdraw", {"withdraw", "withdrawal", "sell", "sale", "sold", "redemption", nullptr}},
}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::optional<std::string> RegistryType(std::string_view text) {
  const std::string word = Lower(TrimmedCell(text));
  for (const TypeWords& type : kTypes) {
    for (const char* w : type.words) {
      if (w == nullptr) break;
      if (word == w) return std::string(type.type);
    }
  }
  return std::nullopt;
}

std::string RegistryTypeWords() {
  std::string text;
  for (const TypeWords& type : kTypes) {
    if (!text.empty()) text += "; ";
    text += type.type;
    text += ":";
    for (std::size_t i = 1; i < type.words.size() && type.words[i] != nullptr; ++i) {
      text += i == 1 ? " " : ", ";
      text += type.words[i];
    }
  }
  return text;
}
