#include "exchange/import_types.h"

#include <array>
#include <cctype>

#include "exchange/cell_text.h"

namespace {

// What a text names: a transaction, or a row of another kind. A forfeiture
// takes back shares an employer gave; one that gives shares is asked.
enum class TypeKind { Fee, Reinvest, Withdraw, Deposit, Transfer, Income, Forfeit };

struct TypeWords {
  TypeKind kind;
  std::array<const char*, 36> words;  // lower case; nullptr after the last
};

// In the order they are tried: a text holding words of two kinds is the
// first kind's ("Sales charge" is a fee, "Dividend Reinvestment" a
// reinvestment, "Verkauf" a sale though it holds "kauf", "Rachat" a
// redemption though it holds "achat", "Loan Repayment" buys shares though
// a loan sells them). English, German, French, Dutch, Spanish, Italian and
// Portuguese, with and without their accents where files drop them.
constexpr std::array<TypeWords, 8> kTypes{{
    {TypeKind::Fee,
     {"fee",       "charge",   "tax",      "gebühr",     "entgelt",  "steuer",   "thesaurierung",
      "frais",     "impôt",    "kosten",   "commission", "comisión", "comision", "commissione",
      "comissão",  "comissao", "spese",    "impuesto",   "imposta",  "imposto",  "retención",
      "retencion", "ritenuta", "retenção", nullptr}},
    {TypeKind::Deposit, {"repayment", "loan payment", "repago", nullptr}},
    {TypeKind::Forfeit, {"forfeit", nullptr}},
    {TypeKind::Reinvest,
     {"reinvest", "drip", "wiederanlage", "réinvest", "herbelegging", "herinvest", "reinversión",
      "reinversion", nullptr}},
    {TypeKind::Withdraw, {"withdraw", "sell",         "sold",       "sale",         "redemption",
                          "redeem",   "exchange out", "switch out", "rollover out", "loan",
                          "verkauf",  "rücknahme",    "ruecknahme", "vente",        "rachat",
                          "verkoop",  "terugkoop",    "reembolso",  "venta",        "rimborso",
                          "riscatto", "vendita",      "resgate",    "venda",        nullptr}},
    {TypeKind::Deposit, {"deposit",      "buy",          "bought",         "purchase",
                         "contribution", "investment",   "exchange in",    "switch in",
                         "deferral",     "match",        "profit sharing", "rollover",
                         "true-up",      "true up",      "catch-up",       "safe harbor",
                         "payroll",      "kauf",         "sparplan",       "zeichnung",
                         "achat",        "souscription", "versement",      "aankoop",
                         "koop",         "inleg",        "suscripción",    "suscripcion",
                         "aportación",   "aportacion",   "compra",         "sottoscrizione",
                         "acquisto",     nullptr}},
    {TypeKind::Deposit,
     {"versamento", "subscrição", "subscricao", "aplicação", "aplicacao", "aporte", nullptr}},
    {TypeKind::Transfer,
     {"transfer", "überweisung", "übertrag", "virement", "transfert", "overboeking", "overdracht",
      "traspaso", "trasferimento", "transferência", "transferencia", nullptr}},
}};
// Rows of other kinds when nothing above named the text.
constexpr const char* kIncomeWords[] = {
    "dividend",  "distribution", "interest", "cash",       "ausschüttung", "ertrag",  "zinsen",
    "dividende", "intérêts",     "rente",    "storting",   "interés",      "interes", "cedola",
    "provento",  "interessi",    "juros",    "rendimento", "reparto"};

// Words of a transfer that say its direction, as whole words.
constexpr const char* kInWords[] = {"in",       "incoming",   "inbound", "received", "eingang",
                                    "zugang",   "einbuchung", "entrée",  "entrant",  "reçu",
                                    "inkomend", "entrada",    "entrata", "recibido", "ricevuto"};
constexpr const char* kOutWords[] = {"out",        "outgoing", "outbound", "ausgang",  "abgang",
                                     "ausbuchung", "sortie",   "sortant",  "uitgaand", "salida",
                                     "uscita",     "saída",    "saida",    "emitido"};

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

// Whether the lower-case text holds one of the words whole: letters
// (and the bytes of letters beyond ASCII) on neither side.
template <std::size_t N>
bool HasWord(const std::string& lower, const char* const (&words)[N]) {
  auto letter = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || u >= 0x80;
  };
  for (const char* w : words) {
    const std::string word(w);
    for (std::size_t at = lower.find(word); at != std::string::npos;
         at = lower.find(word, at + 1)) {
      const std::size_t end = at + word.size();
      if ((at == 0 || !letter(lower[at - 1])) && (end == lower.size() || !letter(lower[end])))
        return true;
    }
  }
  return false;
}

// Taxes written as their short names, as whole words.
constexpr const char* kFeeWholeWords[] = {"ir", "iof", "irpf"};

std::optional<TypeKind> GuessKind(const std::string& lower) {
  if (lower.empty()) return std::nullopt;
  if (HasWord(lower, kFeeWholeWords)) return TypeKind::Fee;
  for (const TypeWords& type : kTypes) {
    for (const char* w : type.words) {
      if (w == nullptr) break;
      if (lower.find(w) != std::string::npos) return type.kind;
    }
  }
  for (const char* w : kIncomeWords)
    if (lower.find(w) != std::string::npos) return TypeKind::Income;
  return std::nullopt;
}

TypeChoice ChoiceOfKind(TypeKind kind) {
  switch (kind) {
    case TypeKind::Reinvest:
      return TypeChoice::Reinvest;
    case TypeKind::Withdraw:
    case TypeKind::Forfeit:
      return TypeChoice::Withdraw;
    case TypeKind::Deposit:
      return TypeChoice::Deposit;
    case TypeKind::Fee:
    case TypeKind::Transfer:
    case TypeKind::Income:
      break;
  }
  return TypeChoice::Skip;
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
  const auto kind = GuessKind(Lower(text));
  if (!kind) return std::nullopt;
  return ChoiceOfKind(*kind);
}

std::optional<TypeChoice> GuessRowChoice(std::string_view text, RowShares shares) {
  const std::string lower = Lower(text);
  const auto kind = GuessKind(lower);
  if (!kind) return std::nullopt;
  if (shares == RowShares::None) return ChoiceOfKind(*kind);
  switch (*kind) {
    case TypeKind::Fee:
      return TypeChoice::Withdraw;
    case TypeKind::Transfer: {
      const bool in = HasWord(lower, kInWords), out = HasWord(lower, kOutWords);
      if (in == out) {
        if (shares == RowShares::Negative) return TypeChoice::Withdraw;
        return std::nullopt;
      }
      // Shares that come in are never written as given up.
      if (in)
        return shares == RowShares::Positive ? std::optional(TypeChoice::Deposit) : std::nullopt;
      return TypeChoice::Withdraw;
    }
    case TypeKind::Income:
      // Shares given up under a word of income are a plan's payout.
      if (shares == RowShares::Negative) return TypeChoice::Withdraw;
      return std::nullopt;
    case TypeKind::Forfeit:
      if (shares == RowShares::Negative) return TypeChoice::Withdraw;
      return std::nullopt;
    case TypeKind::Reinvest:
    case TypeKind::Withdraw:
    case TypeKind::Deposit:
      break;
  }
  return ChoiceOfKind(*kind);
}

bool IsFeeText(std::string_view text) {
  return GuessKind(Lower(text)) == TypeKind::Fee;
}

std::optional<std::string> RegistryType(std::string_view text) {
  const auto choice = GuessTypeChoice(text);
  if (!choice || *choice == TypeChoice::Skip) return std::nullopt;
  return std::string(TypeChoiceName(*choice));
}
