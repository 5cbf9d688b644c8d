#include "exchange/import_types.h"

#include <array>

#include "exchange/cell_text.h"

namespace {

// What a text names: a transaction, or a row of another kind. A forfeiture
// takes back shares an employer gave; one that gives shares is asked.
// A switch moves units between a plan's funds, never cash alone.
enum class TypeKind { Fee, Reinvest, Withdraw, Deposit, Transfer, Switch, Income, Forfeit };

struct TypeWords {
  TypeKind kind;
  // Lower case; nullptr after the last. A leading '^' matches only at the
  // start of a word: short stems that other languages' words hold inside
  // ("osto" in "costo", "vero" in "severo").
  std::array<const char*, 36> words;
};

// In the order they are tried: a text holding words of two kinds is the
// first kind's ("Sales charge" is a fee, "Dividend Reinvestment" a
// reinvestment, "Verkauf" a sale though it holds "kauf", "Rachat" a
// redemption though it holds "achat", "Loan Repayment" buys shares though
// a loan sells them). English, German, French, Dutch, Spanish, Italian and
// Portuguese, Swedish, Danish, Norwegian and Finnish, Polish, Czech, Slovak,
// Hungarian, Greek and Turkish, with and without their accents where files
// drop them (Greek capitals drop them).
constexpr std::array<TypeWords, 25> kTypes{{
    // Money paid in, before the fee words: "IRA Contribution, Tax Year 2023"
    // names the year of a contribution, not a tax.
    {TypeKind::Deposit, {"contrib", "remittance", nullptr}},
    {TypeKind::Fee,
     {"fee",
      "charge",
      "tax",
      "gebühr",
      "gebuehr",
      "entgelt",
      "steuer",
      "thesaurierung",
      "provision",
      "solidaritätszuschlag",
      "frais",
      "impôt",
      "impot",
      "précompte",
      "precompte",
      "courtage",
      "droits de garde",
      "droits d'entrée",
      "kosten",
      "commission",
      "comisión",
      "comision",
      "commissione",
      "comissão",
      "comissao",
      nullptr}},
    {TypeKind::Fee,
     {"spese",      "impuesto",   "imposta",  "imposto",    "retención", "retencion",
      "ritenuta",   "retenção",   "retencao", "taks",       "belasting", "heffing",
      "provisie",   "bewaarloon", "diritti",  "bollo",      "tassa",     "gastos",
      "corretaje",  "custodia",   "custódia", "custody",    "tarifa",    "emolumento",
      "corretagem", "encargo",    "levy",     "stamp duty", nullptr}},
    {TypeKind::Fee,
     {"avgift", "gebyr", "kurtage", "kurtasje", "skat", "kostnad", "omkostning", "palkkio", "^kulu",
      "^vero", nullptr}},
    {TypeKind::Fee,
     {"op\xC5\x82" "at", "oplat", "prowizj", "podat", "poplat", "^da\xC5\x88", "d\xC3\xAD" "j",
      "jutal\xC3\xA9k", "^ad\xC3\xB3", nullptr}},
    // The cost of a policy's cover taken from its units; a premium that buys
    // units holds a word of money paid in too, and its units say which.
    {TypeKind::Fee,
     {"insurance", "cost of cover", "life cover", "death cover", "income protection", "mortality",
      "risikopr\xC3\xA4mie", "risikobeitrag", "versicherungspr\xC3\xA4mie", "versicherungskosten",
      "risicopremie", "overlijdensrisico", "vakuutusmaksu", "prime d'assurance",
      "co\xC3\xBBt de la garantie", "prima de seguro", "premio assicurativo", "costo assicurativo",
      nullptr}},
    {TypeKind::Fee,
     {"\xCF\x80\xCF\x81\xCE\xBF\xCE\xBC\xCE\xAE\xCE\xB8\xCE\xB5\xCE\xB9",  // προμήθει(α)
      "\xCF\x80\xCF\x81\xCE\xBF\xCE\xBC\xCE\xB7\xCE\xB8\xCE\xB5\xCE\xB9",
      "^\xCF\x86\xCF\x8C\xCF\x81\xCE\xBF", "^\xCF\x86\xCE\xBF\xCF\x81\xCE\xBF",  // φόρο(ς)
      "\xCF\x87\xCF\x81\xCE\xAD\xCF\x89\xCF\x83", "\xCF\x87\xCF\x81\xCE\xB5\xCF\x89\xCF\x83",  // χρέωσ(η)
      "\xCE\xAD\xCE\xBE\xCE\xBF\xCE\xB4\xCE\xB1", "\xCE\xB5\xCE\xBE\xCE\xBF\xCE\xB4\xCE\xB1",  // έξοδα
      "komisyon", "^\xC3\xBC" "cret", "vergi", "stopaj", "masraf", "come-cotas", "come cotas",
      nullptr}},
    // Shares moved between funds of a plan, before the words of money put in.
    {TypeKind::Transfer, {"reallocat", "realloc", "rebalanc", "arbitrage", nullptr}},
    {TypeKind::Deposit, {"repayment", "loan payment", "repago", nullptr}},
    {TypeKind::Forfeit, {"forfeit", nullptr}},
    {TypeKind::Reinvest,
     {"reinvest", "drip", "wiederanlage", "réinvest", "herbelegging", "herinvest", "reinversión",
      "reinversion", "återinvest", "aterinvest", "geninvest", "uudelleensijoit", nullptr}},
    {TypeKind::Withdraw, {"withdraw", "^sell",        "sold",       "sale",         "redemption",
                          "redeem",   "exchange out", "switch out", "rollover out", "loan",
                          "verkauf",  "rücknahme",    "ruecknahme", "vente",        "rachat",
                          "verkoop",  "terugkoop",    "reembolso",  "venta",        "rimborso",
                          "riscatto", "vendita",      "resgate",    "venda",        "retiro",
                          "retirada", "rescate",      nullptr}},
    // The manager buying back a holder's units is the holder's sale: before
    // the purchases, whose word it holds.
    {TypeKind::Withdraw, {"repurchase", "buy-back", "buyback", "buy back", "re-purchase", nullptr}},
    // A buy-back holds the word of a purchase: before the purchases.
    {TypeKind::Withdraw,
     {"sälj", "salj", "salg", "återköp", "aterkop", "tilbagekøb", "tilbakekjøp", "inlösen",
      "inlosen", "indløsning", "innløsning", "uttag", "hævning", "myynti", "lunastus", "odkup",
      "umorzeni", "wyp\xC5\x82" "at", "wyplat", "prodej", "predaj", "v\xC3\xBD" "b\xC4\x9Br",
      "v\xC3\xBD" "ber", "elad\xC3\xA1s", "visszav\xC3\xA1lt\xC3\xA1s", nullptr}},
    // A buy-back holds the word of a purchase: before the purchases.
    {TypeKind::Withdraw,
     {"\xCE\xB5\xCE\xBE\xCE\xB1\xCE\xB3\xCE\xBF\xCF\x81",  // εξαγορ(ά)
      "\xCF\x80\xCF\x8E\xCE\xBB\xCE\xB7\xCF\x83", "\xCF\x80\xCF\x89\xCE\xBB\xCE\xB7\xCF\x83",  // πώλησ(η)
      "sat\xC4\xB1\xC5\x9F", "sati\xC5\x9F", "^sat\xC4\xB1m", "geri al\xC4\xB1m", "geri alim",
      nullptr}},
    {TypeKind::Deposit,
     {"deposit",        "buy",         "bought",     "purchase",   "investment",
      "exchange in",    "switch in",   "deferral",   "match",      "profit sharing",
      "rollover",       "true-up",     "true up",    "catch-up",   "safe harbor",
      "payroll",        "kauf",        "sparplan",   "zeichnung",  "achat",
      "souscription",   "versement",   "aankoop",    "koop",       "inleg",
      "suscripción",    "suscripcion", "aportación", "aportacion", "compra",
      "sottoscrizione", "acquisto",    "subscri",    "application", nullptr}},
    {TypeKind::Deposit,
     {"köp", "køb", "kjøp", "^osto", "merkintä", "merkinta", "teckning", "tegning", "insättning",
      "indskud", "innskudd", "månadsspar", "manadsspar", "månedsspar", "opsparing", "spareavtale",
      "kuukausisäästö", nullptr}},
    {TypeKind::Deposit,
     {"versamento", "subscrição", "subscricao", "aplicação", "aplicacao", "aporte", nullptr}},
    {TypeKind::Deposit,
     {"nabycie", "wp\xC5\x82" "at", "wplat", "n\xC3\xA1kup", "nakup", "investice",
      "invest\xC3\xAD" "ci", "vklad", "v\xC3\xA9tel", "v\xC3\xA1s\xC3\xA1rl\xC3\xA1s",
      "jegyz\xC3\xA9s", "befizet\xC3\xA9s", nullptr}},
    {TypeKind::Deposit,
     {"\xCE\xB1\xCE\xB3\xCE\xBF\xCF\x81",                                          // αγορ(ά)
      "\xCF\x83\xCF\x85\xCE\xBC\xCE\xBC\xCE\xB5\xCF\x84\xCE\xBF\xCF\x87",  // συμμετοχ(ή)
      "^al\xC4\xB1\xC5\x9F", "^ali\xC5\x9F", "^al\xC4\xB1m", nullptr}},
    // After the purchases and sales: "Switch Redemption" is the sale.
    {TypeKind::Switch,
     {"switch", "konwersj", "zamian", "p\xC5\x99" "estup", "prestup", nullptr}},
    // What annuity and pension plans call money paid in.
    {TypeKind::Deposit,
     {"premium", "premie", "prämie", "praemie", "allocation", "einzahlung", "beitrag", "zulage",
      "cotisation", "bijdrage", nullptr}},
    {TypeKind::Transfer,
     {"transfer", "überweisung", "übertrag", "virement", "transfert", "overboeking", "overdracht",
      "traspaso", "trasferimento", "transferência", "transferencia", "överföring", "overføring",
      "overførsel", "fondbyte", "siirto", "vaihto", "przeniesieni", "p\xC5\x99" "evod",
      "prevod", "\xC3\xA1tvezet\xC3\xA9s", "transzfer",
      "\xCE\xBC\xCE\xB5\xCF\x84\xCE\xB1\xCF\x86\xCE\xBF\xCF\x81",  // μεταφορ(ά)
      "virman", "aktar\xC4\xB1m", nullptr}},
}};
// Rows of other kinds when nothing above named the text.
constexpr const char* kIncomeWords[] = {
    "dividend",  "distribution", "interest", "cash",       "ausschüttung", "ertrag",    "zinsen",
    "dividende", "intérêts",     "rente",    "storting",   "interés",      "interes",   "cedola",
    "provento",  "interessi",    "juros",    "rendimento", "reparto",      "utdelning", "udbytte",
    "utbytte",   "osinko",       "ränta",    "korko",      "dywidend",     "odsetk",    "v\xC3\xBDnos",
    "osztal\xC3\xA9k", "kamat",
    "\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB9\xCF\x83\xCE\xBC", "\xCE\xBC\xCE\xB5\xCF\x81\xCE\xB9\xCF\x83\xCE\xBC",  // μέρισμ(α)
    "\xCE\xB4\xCE\xB9\xCE\xB1\xCE\xBD\xCE\xBF\xCE\xBC",  // διανομ(ή)
    "temett\xC3\xBC"};

// Words of a transfer that say its direction, as whole words.
constexpr const char* kInWords[] = {
    "in",         "incoming",  "inbound",   "received",       "eingang",  "zugang",
    "einbuchung", "entrée",    "entrant",   "reçu",           "inkomend", "entrada",
    "entrata",    "recibido",  "ricevuto",  "investissement", "ind",      "inn",
    "inkommande", "indgående", "inngående", "sisään",         "saapuva",
    "przychodz\xC4\x85" "ca", "przychodz\xC4\x85" "cy", "przychodz\xC4\x85" "ce",
    "p\xC5\x99\xC3\xAD" "choz\xC3\xAD", "bej\xC3\xB6v\xC5\x91"};
constexpr const char* kOutWords[] = {"out",
                                     "outgoing",
                                     "outbound",
                                     "ausgang",
                                     "abgang",
                                     "ausbuchung",
                                     "sortie",
                                     "sortant",
                                     "uitgaand",
                                     "salida",
                                     "uscita",
                                     "saída",
                                     "saida",
                                     "emitido",
                                     "désinvestissement",
                                     "desinvestissement",
                                     "ut",
                                     "ud",
                                     "utgående",
                                     "udgående",
                                     "ulos",
                                     "lähtevä",
                                     "wychodz\xC4\x85" "ca",
                                     "wychodz\xC4\x85" "cy",
                                     "wychodz\xC4\x85" "ce",
                                     "odchoz\xC3\xAD",
                                     "kimen\xC5\x91"};

// Words of Greek, Turkish, Japanese, Korean, Chinese (simplified and
// traditional), Hebrew, Russian, Ukrainian, Arabic and Thai sources, tried
// after the table above in the same way: a fee, a switch, a reinvestment,
// then a sale before a purchase (a redemption or buy-back often holds the
// purchase's word: "εξαγορά" holds "αγορά", "geri alım" "alım", "รับซื้อคืน"
// "ซื้อ").
constexpr std::array<TypeWords, 6> kScriptTypes{{
    {TypeKind::Fee,
     {"προμήθεια", "φόρος", "έξοδα", "αμοιβή", "komisyon", "vergi", "stopaj", "masraf",
      "手数料", "信託報酬", "税", "수수료", "세금", "보수", "手续费", "手續費", "费用", "費用",
      "税费", "稅", "עמלה", "דמי ניהול", "комиссия", "комісія", "налог", "податок",
      "вознаграждение", "винагорода", "رسوم", "عمولة", "ضريبة", "ค่าธรรมเนียม", "ภาษี",
      nullptr}},
    {TypeKind::Transfer,
     {"μεταφορά", "virman", "移管", "이관", "이전", "转换", "轉換", "转托管", "轉托管", "העברה",
      "перевод", "переказ", "обмен", "обмін", "تحويل", "สับเปลี่ยน", "โอน", nullptr}},
    {TypeKind::Reinvest,
     {"επανεπένδυση", "yeniden yatırım", "再投資", "재투자", "再投资", "השקעה חוזרת", "реинвест",
      "реінвест", "إعادة استثمار", "اعادة استثمار", "ลงทุนซ้ำ", "ลงทุนอัตโนมัติ", nullptr}},
    {TypeKind::Withdraw,
     {"εξαγορά", "πώληση", "ρευστοποίηση", "satış", "satiş", "geri alı", "geri ali", "解約",
      "売却", "売付", "換金", "買取", "환매", "매도", "赎回", "贖回", "卖出", "賣出", "פדיון",
      "מכירה", "погашени", "погашенн", "продаж", "выкуп", "викуп", "استرداد", "بيع",
      "รับซื้อคืน", "ขายคืน", "ขาย", nullptr}},
    {TypeKind::Deposit,
     {"αγορά", "συμμετοχή", "εισφορά", "^alış", "^aliş", "^alım", "^alim", "購入", "買付",
      "積立", "募集", "매수", "매입", "납입", "申购", "申購", "认购", "認購", "买入", "買入",
      "定投", "קנייה", "קניה", "רכישה", "הפקדה", "покупка", "приобретени", "выдача", "купівля",
      "придбання", "اشتراك", "شراء", "ซื้อ", "จองซื้อ", nullptr}},
    {TypeKind::Income,
     {"μέρισμα", "διανομή", "τόκ", "temettü", "kâr payı", "faiz", "分配金", "配当", "利息",
      "분배금", "배당", "이자", "分红", "分紅", "红利", "紅利", "股息", "派息", "דיבידנד",
      "ריבית", "חלוקה", "дивиденд", "дивіденд", "доход", "купон", "توزيع", "أرباح", "ارباح",
      "ปันผล", "ดอกเบี้ย", nullptr}},
}};

// Payouts of a fund (dividends, distributions, capital gains): units they
// bring in at a price are the payout reinvested.
constexpr const char* kPayoutWords[] = {
    "dividend",  "distribution", "capital gain", "cap gain",  "ausschüttung", "dividende",
    "dividendo", "distribución", "utdelning",    "udbytte",   "utbytte",      "osinko",
    "μέρισμα",   "διανομή",      "temettü",      "分配金",    "配当",         "분배금",
    "배당",      "分红",         "分紅",         "红利",      "紅利",         "股息",
    "派息",      "דיבידנד",      "дивиденд",     "дивіденд",  "توزيع",        "ปันผล"};

// The codes a broker's activity export writes for its rows, as the whole
// text: a contribution or deposit of cash, a distribution, a reinvestment,
// a withdrawal, a transfer, a fee, interest. What a code's row becomes
// also depends on its shares and price (a row of cash is skipped).
struct TypeCode {
  const char* code;
  TypeKind kind;
};
constexpr TypeCode kTypeCodes[] = {
    {"con", TypeKind::Deposit},  {"dep", TypeKind::Deposit},   {"rei", TypeKind::Reinvest},
    {"drp", TypeKind::Reinvest}, {"wdr", TypeKind::Withdraw},  {"dis", TypeKind::Income},
    {"div", TypeKind::Income},   {"int", TypeKind::Income},    {"tfr", TypeKind::Transfer},
    {"xfr", TypeKind::Transfer}, {"fee", TypeKind::Fee},       {"fch", TypeKind::Fee},
    {"cgd", TypeKind::Income},
    {"cgl", TypeKind::Income},   {"cgs", TypeKind::Income},    {"lcg", TypeKind::Income},
    {"scg", TypeKind::Income},
};

// Directions of a transfer or switch written inside a word, as scripts
// without blanks between words write them ("转换转入", "สับเปลี่ยนเข้า").
constexpr const char* kInStems[] = {"转入", "轉入", "移入", "이입", "입고", "เข้า"};
constexpr const char* kOutStems[] = {"转出", "轉出", "移出", "이출", "출고", "ออก"};

constexpr const char* kChoiceNames[] = {"Deposit", "Reinvest", "Withdraw", "Skip"};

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

bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || u >= 0x80;
}

// Whether the lower-case text holds the table's word (see TypeWords).
bool HoldsWord(const std::string& lower, const char* w) {
  if (*w != '^') return lower.find(w) != std::string::npos;
  const std::string stem(w + 1);
  for (std::size_t at = lower.find(stem); at != std::string::npos; at = lower.find(stem, at + 1))
    if (at == 0 || !IsLetter(lower[at - 1])) return true;
  return false;
}

// Taxes written as their short names, as whole words.
constexpr const char* kFeeWholeWords[] = {"ir", "iof", "irpf", "tpd", "kest"};

template <std::size_t N>
std::optional<TypeKind> KindInTable(const std::string& lower,
                                    const std::array<TypeWords, N>& table) {
  for (const TypeWords& type : table) {
    for (const char* w : type.words) {
      if (w == nullptr) break;
      if (HoldsWord(lower, w)) return type.kind;
    }
  }
  return std::nullopt;
}

template <std::size_t N>
bool HoldsAny(const std::string& lower, const char* const (&words)[N]) {
  for (const char* w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}

std::optional<TypeKind> GuessKind(const std::string& lower) {
  if (lower.empty()) return std::nullopt;
  for (const TypeCode& code : kTypeCodes)
    if (lower == code.code) return code.kind;
  if (HasWord(lower, kFeeWholeWords)) return TypeKind::Fee;
  if (const auto kind = KindInTable(lower, kTypes)) return kind;
  if (const auto kind = KindInTable(lower, kScriptTypes)) return kind;
  for (const char* w : kIncomeWords)
    if (lower.find(w) != std::string::npos) return TypeKind::Income;
  if (HoldsAny(lower, kPayoutWords)) return TypeKind::Income;
  return std::nullopt;
}

// The purchase, reinvestment or sale a text names besides a charge
// ("Purchase (sales charge waived)", "Kauf inkl. Provision").
// Names of a charge that hold a trade's word: "sales charge" says nothing
// of a sale.
constexpr const char* kChargeNames[] = {"sales charge", "sales load", "sale charge"};

std::optional<TypeKind> TradeBesidesCharge(std::string lower) {
  for (const char* name : kChargeNames) {
    const std::string phrase(name);
    for (std::size_t at = lower.find(phrase); at != std::string::npos; at = lower.find(phrase))
      lower.replace(at, phrase.size(), phrase.size(), ' ');
  }
  auto trade = [&lower](const auto& table) -> std::optional<TypeKind> {
    for (const TypeWords& type : table) {
      if (type.kind != TypeKind::Deposit && type.kind != TypeKind::Reinvest &&
          type.kind != TypeKind::Withdraw)
        continue;
      for (const char* w : type.words) {
        if (w == nullptr) break;
        if (HoldsWord(lower, w)) return type.kind;
      }
    }
    return std::nullopt;
  };
  if (const auto kind = trade(kTypes)) return kind;
  return trade(kScriptTypes);
}

// Whether the lower-case text holds a word of the kind's.
bool HoldsKindWord(const std::string& lower, TypeKind kind) {
  if (kind == TypeKind::Fee && HasWord(lower, kFeeWholeWords)) return true;
  for (const TypeWords& type : kTypes) {
    if (type.kind != kind) continue;
    for (const char* w : type.words) {
      if (w == nullptr) break;
      if (HoldsWord(lower, w)) return true;
    }
  }
  return false;
}

// A switch between a plan's funds goes the way its words say, else the way
// its units go; units coming in are never written as given up, and a switch
// of no direction that gains units, or gives none, is asked.
std::optional<TypeChoice> SwitchChoice(const std::string& lower, RowShares shares) {
  const bool in = HasWord(lower, kInWords) || HoldsAny(lower, kInStems);
  const bool out = HasWord(lower, kOutWords) || HoldsAny(lower, kOutStems);
  if (in && !out)
    return shares == RowShares::Negative ? std::nullopt : std::optional(TypeChoice::Deposit);
  if (out && !in) return TypeChoice::Withdraw;
  if (shares == RowShares::Negative) return TypeChoice::Withdraw;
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
    case TypeKind::Switch:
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
  const auto kind = GuessKind(LowerCell(text));
  if (!kind) return std::nullopt;
  return ChoiceOfKind(*kind);
}

std::optional<TypeChoice> GuessRowChoice(std::string_view text, RowShares shares, bool priced) {
  const std::string lower = LowerCell(text);
  const auto kind = GuessKind(lower);
  if (!kind) return std::nullopt;
  if (*kind == TypeKind::Switch) return SwitchChoice(lower, shares);
  if (shares == RowShares::None) return ChoiceOfKind(*kind);
  switch (*kind) {
    case TypeKind::Fee: {
      // A trade that names its charge is the trade when its shares go the
      // trade's way; a charge taken in shares sells them.
      const auto trade = TradeBesidesCharge(lower);
      if (trade && (*trade == TypeKind::Withdraw || shares == RowShares::Positive))
        return ChoiceOfKind(*trade);
      return TypeChoice::Withdraw;
    }
    case TypeKind::Transfer: {
      const bool in = HasWord(lower, kInWords) || HoldsAny(lower, kInStems);
      const bool out = HasWord(lower, kOutWords) || HoldsAny(lower, kOutStems);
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
      // Units a payout brings in at a price: the payout reinvested, as a
      // plan's statement writes it under "Dividend" alone.
      if (priced && HoldsAny(lower, kPayoutWords)) return TypeChoice::Reinvest;
      return std::nullopt;
    case TypeKind::Forfeit:
      if (shares == RowShares::Negative) return TypeChoice::Withdraw;
      return std::nullopt;
    case TypeKind::Deposit:
      // Money paid in named beside a charge ("Contribution Tax"): units
      // going out are the charge.
      if (shares == RowShares::Negative && HoldsKindWord(lower, TypeKind::Fee))
        return TypeChoice::Withdraw;
      break;
    case TypeKind::Switch:
    case TypeKind::Reinvest:
    case TypeKind::Withdraw:
      break;
  }
  return ChoiceOfKind(*kind);
}

bool IsPayoutText(std::string_view text) {
  return HoldsAny(LowerCell(text), kPayoutWords);
}

bool IsFeeText(std::string_view text) {
  return GuessKind(LowerCell(text)) == TypeKind::Fee;
}

std::optional<std::string> RegistryType(std::string_view text) {
  const auto choice = GuessTypeChoice(text);
  if (!choice || *choice == TypeChoice::Skip) return std::nullopt;
  return std::string(TypeChoiceName(*choice));
}
