#include "exchange/import_types.h"

#include <array>
#include <cctype>

#include "exchange/cell_text.h"

namespace {

struct TypeWords {
  TypeChoice choice;
  std::array<const char*, 24> words;  // lower case; nullptr after the last
};

// In the order they are tried: a text holding words of two kinds is the
// first kind's ("Sales charge" is a fee, "Dividend Reinvestment" a
// reinvestment, "Verkauf" a sale though it holds "kauf", "Rachat" a
// redemption though it holds "achat").
constexpr std::array<TypeWords, 5> kTypes{{
    {TypeChoice::Skip,
     {"fee", "charge", "tax", "gebühr", "entgelt", "steuer", "thesaurierung", "frais", "impôt",
      "kosten", nullptr}},
    {TypeChoice::Reinvest,
     {"reinvest", "drip", "wiederanlage", "réinvest", "herbelegging", "herinvest", nullptr}},
    {TypeChoice::Withdraw,
     {"withdraw", "sell", "sold", "sale", "redemption", "redeem", "exchange out", "switch out",
      "verkauf", "rücknahme", "ruecknahme", "vente", "rachat", "verkoop", "terugkoop", nullptr}},
    {TypeChoice::Deposit,
     {"deposit", "buy", "bought", "purchase", "contribution", "investment", "exchange in",
      "switch in", "kauf", "sparplan", "zeichnung", "achat", "souscription", "versement", "aankoop",
      "koop", "inleg", nullptr}},
    {TypeChoice::Skip,
     {"dividend", "distribution", "interest", "transfer", "cash", "ausschüttung", "ertrag",
      "zinsen", "überweisung", "dividende", "intérêts", "virement", "rente", "storting", nullptr}},
}};

constexpr const char* kChoiceNames[] = {"Deposit", "Reinvest", "Withdraw", "Skip"};

// Lower case of ASCII and of the Latin-1 capitals (UTF-8 C3 80..C3 9E).
std::string Lower(std::string_view text) {
  std::string lower(TrimmedCell(text));
  for (std::size_t i = 0; i < lower.size(); ++i) {
    auto& c = lower[i];
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto next = i + 1 < lower.size() ? static_cast<unsigned char>(lower[i + 1]) : 0u;
    if (static_cast<unsigned char>(c) == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
      lower[i + 1] = static_cast<char>(next + 0x20);
  }
  return lower;
}

}  // namespace

const char* TypeChoiceName(TypeChoice choice) {
  return kChoiceNames[static_cast<int>(choice)];
}

std::optional<TypeChoice> TypeChoiceNamed(std::string_view name) {
  for (TypeChoice choice : kTypeChoices)
    if (name == TypeChoiceName(choice)) return choice;
  return std::nullopt;
}

std::optional<TypeChoice> GuessTypeChoice(std::string_view text) {
  const std::string lower = Lower(text);
  if (lower.empty()) return std::nullopt;
  for (const TypeWords& type : kTypes) {
    for (const char* w : type.words) {
      if (w == nullptr) break;
      if (lower.find(w) != std::string::npos) return type.choice;
    }
  }
  return std::nullopt;
}

std::optional<std::string> RegistryType(std::string_view text) {
  const auto choice = GuessTypeChoice(text);
  if (!choice || *choice == TypeChoice::Skip) return std::nullopt;
  return std::string(TypeChoiceName(*choice));
}
