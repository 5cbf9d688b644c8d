#include "exchange/import_rows.h"

#include <algorithm>
#include <map>

#include "data/field_values.h"
#include "data/fund_files.h"
#include "data/number_text.h"
#include "data/trans_entry.h"
#include "data/typed_excerpt.h"
#include "exchange/cell_text.h"
#include "exchange/import_guess.h"
#include "exchange/import_types.h"

namespace {

constexpr std::size_t kProgressStep = 1000;

// Cents as the NAV field shows them: "10.50".
std::string CentsText(long long cents) {
  return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") +
         std::to_string(cents % 100);
}

bool IsBlankRow(const platform::CsvRow& row) {
  for (const std::string& field : row.fields)
    if (!TrimmedCell(field).empty()) return false;
  return true;
}

// One row being read; the first refusal stops it.
class RowReader {
 public:
  RowReader(const ImportSettings& settings, const platform::CsvRow* header,
            const platform::CsvRow& row)
      : settings_(settings), header_(header), row_(row) {}

  std::optional<RowRefusal> refusal;

  void Refuse(int column, const char* role, std::string reason) {
    if (refusal) return;
    RowRefusal r{row_.line, column + 1, std::string("(") + role + ")", std::move(reason)};
    if (header_ != nullptr && column >= 0 &&
        static_cast<std::size_t>(column) < header_->fields.size())
      r.columnName =
          QuotedCell(header_->fields[static_cast<std::size_t>(column)]) + " (" + role + ")";
    refusal = std::move(r);
  }

  // The cell of a column, or nothing (and the row refused) when the row is
  // too short for it.
  const std::string* Cell(int column, const char* role) {
    if (refusal) return nullptr;
    if (column < 0) {
      Refuse(column, role, std::string("No column is chosen for the ") + role + ".");
      return nullptr;
    }
    if (static_cast<std::size_t>(column) >= row_.fields.size()) {
      Refuse(column, role, "The row has no column " + std::to_string(column + 1) + ".");
      return nullptr;
    }
    return &row_.fields[static_cast<std::size_t>(column)];
  }

  std::optional<platform::CivilDate> Date() {
    const std::string* cell = Cell(settings_.columns.date, "Date");
    if (cell == nullptr) return std::nullopt;
    std::string why;
    auto date = ReadCsvDate(*cell, settings_.dates, why);
    if (!date) Refuse(settings_.columns.date, "Date", why);
    return date;
  }

  // Whether the row has a cell in the column.
  bool Has(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < row_.fields.size();
  }

  // The plain number text of a column; empty when the cell is empty.
  std::optional<std::string> Number(int column, const char* role, bool required) {
    const std::string* cell = Cell(column, role);
    if (cell == nullptr) return std::nullopt;
    std::string why;
    auto text = PlainNumberText(*cell, NumbersOf(settings_, column), why);
    if (!text) {
      Refuse(column, role, why);
    } else if (text->empty() && required) {
      Refuse(column, role, std::string("The ") + role + " is empty.");
      text.reset();
    }
    return text;
  }

 private:
  const ImportSettings& settings_;
  const platform::CsvRow* header_;
  const platform::CsvRow& row_;
};

// Whether a plain number text has digits other than 0 beyond the cents.
bool BeyondCents(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return false;
  for (std::size_t i = point + 3; i < text.size(); ++i)
    if (text[i] >= '1' && text[i] <= '9') return true;
  return false;
}

// The NAV each day of a NAV file was given, and the row that gave it
// first: by the stored date, in cents, as the records keep them.
struct DayOfFile {
  long long cents;
  std::size_t line;
};
using DaysOfFile = std::map<std::string, DayOfFile>;

void ReadNavRow(RowReader& reader, const ImportSettings& settings, std::size_t line,
                CheckedRows& checked, DaysOfFile& days) {
  const auto date = reader.Date();
  const auto text = reader.Number(settings.columns.nav, "NAV", true);
  if (!date || !text) return;
  double nav = 0;
  if (!ReadWholeNumber(*text, nav)) {
    reader.Refuse(settings.columns.nav, "NAV",
                  "The NAV entry " + QuotedCell(*text) + " is not a number.");
    return;
  }
  if (auto why = CheckImportedNav(*text, nav)) {
    reader.Refuse(settings.columns.nav, "NAV", *why);
    return;
  }
  // A day has one NAV: a file that gives it two cannot say which is right.
  // A repeat of the same NAV is kept as the file has it (the books may hold
  // one day's NAV twice, and their export gives it twice).
  const std::string key = StoredDateText(*date);
  const long long cents = WholeUnits(nav, 2);
  const auto [first, fresh] = days.emplace(key, DayOfFile{cents, line});
  if (!fresh && first->second.cents != cents) {
    const DayOfFile& earlier = first->second;
    reader.Refuse(settings.columns.nav, "NAV",
                  "Rows " + std::to_string(earlier.line) + " and " + std::to_string(line) +
                      " give the day " + LibraryDateText(*date) + " two NAVs, " +
                      CentsText(earlier.cents) + " and " + CentsText(cents) +
                      "; a day has one NAV.");
    return;
  }
  if (BeyondCents(*text)) ++checked.navsRounded;
  checked.navs.emplace_back(line, key, nav);
}

// Shares as the transaction form computes them from the dollars and the
// NAV while they are typed; nothing to compute from a NAV of 0.
std::string ComputedShares(const std::string& dollarsText, const std::string& navText) {
  double dollars = 0, nav = 0;
  if (!ReadWholeNumber(dollarsText, dollars) || !ReadWholeNumber(navText, nav) || nav == 0)
    return std::string();
  return ShownNumber(dollars / nav, 10, 3);
}

// A plain number text without its sign.
std::string Unsigned(const std::string& text) {
  return !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
}
bool IsNegative(const std::string& text) {
  double value = 0;
  return ReadWholeNumber(text, value) && value < 0;
}
bool IsPositive(const std::string& text) {
  double value = 0;
  return ReadWholeNumber(text, value) && value > 0;
}

// The row's dollars as a plain number text: of the dollars column, or of
// the side of a debit and a credit column the row gives, the debit
// negative (money paid out, as a purchase from a cash account is), the
// credit positive. A side written as 0 or no value is empty; a row giving
// both sides is refused, as is one giving neither where dollars are required.
std::optional<std::string> RowDollars(RowReader& reader, const ColumnMap& c, bool required) {
  if (c.credit == kNoColumn) return reader.Number(c.dollars, "Dollars", required);
  auto side = [&reader](int column, const std::string& cell) -> std::optional<std::string> {
    if (!reader.Has(column) || IsNoValue(cell)) return std::string();
    auto text = reader.Number(column, "Dollars", false);
    double value = 0;
    if (text && !text->empty() && ReadWholeNumber(*text, value) && value == 0) return std::string();
    if (text) return Unsigned(*text);
    return text;
  };
  static const std::string kNone;
  const std::string* debitCell = reader.Has(c.dollars) ? reader.Cell(c.dollars, "Dollars") : &kNone;
  const std::string* creditCell = reader.Has(c.credit) ? reader.Cell(c.credit, "Dollars") : &kNone;
  const auto debit = side(c.dollars, *debitCell);
  const auto credit = side(c.credit, *creditCell);
  if (!debit || !credit) return std::nullopt;
  if (!debit->empty() && !credit->empty()) {
    reader.Refuse(c.credit, "Dollars",
                  "The row gives both a debit of " + *debit + " and a credit of " + *credit +
                      ": its amount is one of them.");
    return std::nullopt;
  }
  if (debit->empty() && credit->empty()) {
    if (!required) return std::string();
    reader.Refuse(c.dollars, "Dollars",
                  "Neither the debit nor the credit column gives the row's amount.");
    return std::nullopt;
  }
  return debit->empty() ? *credit : "-" + *debit;
}

// A plain number text divided by 100, exactly: "152.34" is "1.5234".
std::string HundredthOf(const std::string& text) {
  std::string sign, whole = text, fraction;
  if (!whole.empty() && (whole[0] == '-' || whole[0] == '+')) {
    sign = whole.substr(0, 1);
    whole.erase(0, 1);
  }
  if (const std::size_t point = whole.find('.'); point != std::string::npos) {
    fraction = whole.substr(point + 1);
    whole.erase(point);
  }
  if (whole.size() < 3) whole.insert(0, 3 - whole.size(), '0');
  fraction = whole.substr(whole.size() - 2) + fraction;
  whole.erase(whole.size() - 2);
  const std::size_t digit = whole.find_first_not_of('0');
  whole = digit == std::string::npos ? "0" : whole.substr(digit);
  return sign + whole + "." + fraction;
}

// Whether a column's header says its prices are in pence: "Price (p)",
// "Unit cost (pence)", "Price GBX".
bool SaysPence(const platform::CsvRow* header, int column) {
  if (header == nullptr || column < 0 || static_cast<std::size_t>(column) >= header->fields.size())
    return false;
  const std::string name = LowerCell(header->fields[static_cast<std::size_t>(column)]);
  return name.find("(p)") != std::string::npos || name.find("pence") != std::string::npos ||
         name.find("gbx") != std::string::npos || name.find("pennies") != std::string::npos;
}

// Whether NAV times shares is near enough the dollars: loads and rounding
// keep it so, a price in another unit or another column's figure does not.
bool NearTheDollars(double nav, double shares, double dollars) {
  const double ratio = nav * shares / dollars;
  return ratio <= 2 && ratio >= 0.5;
}

}  // namespace

ImportedNav::ImportedNav(std::size_t line, std::string_view key, double nav) : line(line), nav(nav) {
  key.copy(day, std::min(key.size(), sizeof day));
}

std::string ImportedNav::date() const {
  const std::string_view d(day, sizeof day);
  return std::string(d.substr(4, 2)) + "/" + std::string(d.substr(6, 2)) + "/" +
         std::string(d.substr(2, 2));
}

namespace {

// What a row writes in a column of numbers: nothing that reads (the
// column is not in the row, or its cell is no number), an empty cell, or a
// number, then in `value`.
enum class WrittenNumber { None, Empty, Number };

WrittenNumber NumberIn(const platform::CsvRow& row, const ImportSettings& settings, int column,
                       double& value) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size())
    return WrittenNumber::None;
  std::string why;
  const auto text =
      PlainNumberText(row.fields[static_cast<std::size_t>(column)], NumbersOf(settings, column), why);
  if (!text) return WrittenNumber::None;
  if (text->empty()) return WrittenNumber::Empty;
  return ReadWholeNumber(*text, value) ? WrittenNumber::Number : WrittenNumber::None;
}

}  // namespace

RowShares SharesOfRow(const platform::CsvRow& row, const ImportSettings& settings) {
  double shares = 0;
  if (NumberIn(row, settings, settings.columns.shares, shares) != WrittenNumber::Number ||
      WholeUnits(shares, kSharesField.decimals) == 0)
    return RowShares::None;
  return shares < 0 ? RowShares::Negative : RowShares::Positive;
}

// Whether the row gives a price above 0 in the settings' NAV column.
bool PricedRow(const platform::CsvRow& row, const ImportSettings& settings) {
  double price = 0;
  return NumberIn(row, settings, settings.columns.nav, price) == WrittenNumber::Number &&
         IsPositiveNav(price);
}

std::optional<TypeChoice> RowChoice(const platform::CsvRow& row, const ImportSettings& settings,
                                    const std::string& cell) {
  const auto chosen = settings.types.find(std::string(TrimmedCell(cell)));
  if (chosen != settings.types.end()) return chosen->second;
  const RowShares shares = SharesOfRow(row, settings);
  const bool priced = PricedRow(row, settings);
  const auto guess = GuessRowChoice(cell, shares, priced);
  const int k = settings.kindColumn;
  if (k == kNoColumn || k == settings.columns.type ||
      static_cast<std::size_t>(k) >= row.fields.size())
    return guess;
  const std::string& kind = row.fields[static_cast<std::size_t>(k)];
  // A purchase under a kind of payouts is the payout reinvested; a code
  // the type alone does not tell takes what its kind says.
  if (guess == TypeChoice::Deposit && shares == RowShares::Positive && IsPayoutText(kind))
    return TypeChoice::Reinvest;
  if (!guess) return GuessRowChoice(kind, shares, priced);
  return guess;
}

namespace {

// A row of money alone in a file whose rows give shares and prices (a cash
// deposit or dividend in a brokerage account's activity): no transaction
// of the fund. A row that gives shares or a price is never one.
bool IsCashRow(const platform::CsvRow& row, const ImportSettings& settings) {
  const ColumnMap& c = settings.columns;
  if (c.nav == kNoColumn || c.shares == kNoColumn) return false;
  for (int column : {c.nav, c.shares}) {
    // Empty, or written as 0 (a broker's "0.00000" beside a cash contribution).
    double value = 0;
    const WrittenNumber written = NumberIn(row, settings, column, value);
    if (written == WrittenNumber::None || (written == WrittenNumber::Number && value != 0))
      return false;
  }
  return true;
}

// Whether the row's shares are written, and written as 0.
bool WritesNoShares(const platform::CsvRow& row, const ImportSettings& settings) {
  double shares = 0;
  return NumberIn(row, settings, settings.columns.shares, shares) == WrittenNumber::Number &&
         shares == 0;
}

// How a file without a column of types writes a purchase's amount, as its
// rows that give shares show it: as cash paid out (negative, a platform's
// cash account) or as money invested (positive); unknown when no row shows.
enum class PurchaseSign { Unknown, Negative, Positive };


// The type of a row of a file without a column of types: units coming in
// buy and going out sell; a row without units by its amount's sign, as
// the file's purchases write it. A row of cash (no units, no price) is
// skipped; nothing when the signs cannot tell.
std::optional<std::string> TypeBySigns(RowReader& reader, const ImportSettings& settings,
                                       const platform::CsvRow& row, PurchaseSign purchases,
                                       CheckedRows& checked) {
  const ColumnMap& c = settings.columns;
  if (IsCashRow(row, settings)) {
    checked.skipped.push_back({row.line, "a row of cash, with no shares and no price"});
    return std::nullopt;
  }
  switch (SharesOfRow(row, settings)) {
    case RowShares::Positive:
      return std::string("Deposit");
    case RowShares::Negative:
      return std::string("Withdraw");
    case RowShares::None:
      break;
  }
  const auto dollars = RowDollars(reader, c, true);
  if (!dollars) return std::nullopt;
  if (purchases != PurchaseSign::Unknown && IsNegative(*dollars) != IsPositive(*dollars)) {
    const bool negative = IsNegative(*dollars);
    return std::string(negative == (purchases == PurchaseSign::Negative) ? "Deposit" : "Withdraw");
  }
  reader.Refuse(c.dollars, "Dollars",
                "The file has no column of types and this row gives no shares: whether its " +
                    *dollars +
                    " dollars buy or sell cannot be told from the signs of the other rows. "
                    "Choose the column that holds the type.");
  return std::nullopt;
}

void ReadTransactionRow(RowReader& reader, const ImportSettings& settings,
                        const platform::CsvRow* header, const platform::CsvRow& row,
                        PurchaseSign purchases,
                        CheckedRows& checked) {
  const std::size_t line = row.line;
  const ColumnMap& c = settings.columns;
  std::optional<std::string> type;
  // A fee the plan takes in shares sells them, whatever signs it is
  // written with.
  bool feeInShares = false;
  if (c.type == kNoColumn) {
    type = TypeBySigns(reader, settings, row, purchases, checked);
    if (!type) return;
  } else if (const std::string* cell = reader.Cell(c.type, "Type")) {
    const auto choice = RowChoice(row, settings, *cell);
    if (NamesABalance(*cell)) {
      // A statement's opening or closing balance, dated: its units are the
      // holding's, not a transaction's.
      checked.skipped.push_back({line, QuotedCell(*cell) + ": an opening or closing balance"});
      return;
    } else if (!choice && TrimmedCell(*cell).empty()) {
      reader.Refuse(c.type, "Type", "The type is empty.");
    } else if (!choice && WritesNoShares(row, settings)) {
      // A word the import does not know, on a row whose shares are written
      // as 0: money moved beside the fund (a transfer into the account's
      // money fund), no transaction of it.
      checked.skipped.push_back(
          {line, QuotedCell(*cell) + ": a row that moves no shares (0 shares)"});
      return;
    } else if (!choice && IsCashRow(row, settings)) {
      // Whatever its word, a row of money alone moves no shares of the fund:
      // a coupon or bonus paid in cash.
      checked.skipped.push_back(
          {line, QuotedCell(*cell) + ": a row of cash, with no shares and no price"});
      return;
    } else if (!choice && GuessTypeChoice(*cell)) {
      // A row of another kind that moves shares: skipped, it would leave
      // them in the balance.
      reader.Refuse(c.type, "Type",
                    QuotedCell(*cell) +
                        " moves shares, and whether they come in or go out "
                        "cannot be told: choose what it becomes in the list of "
                        "types (Deposit, Reinvest, Withdraw or Skip).");
    } else if (!choice) {
      reader.Refuse(c.type, "Type",
                    QuotedCell(*cell) +
                        " is no type the import knows: choose what it becomes in the list of "
                        "types (Deposit, Reinvest, Withdraw or Skip).");
    } else if (*choice == TypeChoice::Skip) {
      checked.skipped.push_back({line, QuotedCell(*cell) + " is skipped (no transaction)"});
      return;
    } else {
      type = TypeChoiceName(*choice);
      feeInShares = *choice == TypeChoice::Withdraw && IsFeeText(*cell) &&
                    settings.types.find(std::string(TrimmedCell(*cell))) == settings.types.end();
    }
  }
  if (type && c.type != kNoColumn && IsCashRow(row, settings)) {
    checked.skipped.push_back({line, "a row of cash, with no shares and no price"});
    return;
  }
  const auto date = reader.Date();
  const auto dollars = RowDollars(reader, c, true);
  std::optional<std::string> nav;
  if (c.nav != kNoColumn) nav = reader.Number(c.nav, "NAV", true);
  std::optional<std::string> shares;
  if (c.shares != kNoColumn) shares = reader.Number(c.shares, "Shares", false);
  if (reader.refusal) return;

  // The signs as the file writes them: brokers give a purchase's dollars
  // as cash paid out (negative) and a sale's shares as shares given up.
  const bool purchase = *type != "Withdraw";
  const bool sharesGiven = shares && !shares->empty();
  if (purchase && sharesGiven && IsNegative(*shares)) {
    reader.Refuse(c.shares, "Shares",
                  "A " + *type + " of " + *shares +
                      " shares: a purchase adds shares, and no way of writing one gives it "
                      "negative shares.");
    return;
  }
  if (!purchase && !feeInShares && sharesGiven && IsPositive(*shares) && IsNegative(*dollars)) {
    reader.Refuse(c.dollars, "Dollars",
                  "A Withdraw of " + *dollars + " dollars and " + *shares +
                      " shares is written as a purchase is; a sale cannot be told from it.");
    return;
  }
  std::string dollarsText = Unsigned(*dollars);
  if (sharesGiven) shares = Unsigned(*shares);

  std::string navText;
  if (nav) {
    navText = *nav;
  } else {
    // No price in the file: the NAV the dollars bought, to cents.
    double d = 0, s = 0;
    if (!sharesGiven || !ReadWholeNumber(dollarsText, d) || !ReadWholeNumber(*shares, s) ||
        s == 0) {
      reader.Refuse(c.shares != kNoColumn ? c.shares : c.dollars,
                    c.shares != kNoColumn ? "Shares" : "Dollars",
                    "The file has no NAV column, and the NAV cannot be computed without "
                    "shares other than 0.");
      return;
    }
    navText = CentsText(WholeUnits(d / s, 2));
  }
  const bool sharesComputed = !sharesGiven;
  if (sharesComputed) shares = ComputedShares(dollarsText, navText);
  bool inPence = false;
  if (nav && sharesGiven) {
    // The file's own NAV, dollars and shares: a price in another unit
    // (pence beside pounds, cents) or another column's figure is far from
    // the dollars over the shares, where loads and rounding are not. A
    // price its header says is in pence is taken as pounds when a hundredth
    // of it is near.
    double d = 0, n = 0, s = 0;
    if (ReadWholeNumber(dollarsText, d) && ReadWholeNumber(navText, n) &&
        ReadWholeNumber(*shares, s) && d > 0 && n > 0 && s > 0 && !NearTheDollars(n, s, d)) {
      if (SaysPence(header, c.nav) && NearTheDollars(n / 100, s, d)) {
        navText = HundredthOf(navText);
        inPence = true;
      } else {
        reader.Refuse(c.nav, "NAV",
                      "The NAV " + navText + " times " + *shares + " shares is " +
                          ShownNumber(n * s, 10, 2) + ", far from the row's " + dollarsText +
                          " dollars: the price may be in another unit (pence or cents) or not "
                          "the NAV. Choose its column again, or (computed) to take the NAV as "
                          "the dollars over the shares.");
        return;
      }
    }
  }

  TransEntry entry;
  const TransEntryTexts texts{LibraryDateText(*date), *type, dollarsText, navText, *shares};
  if (auto refused = ReadTransEntry(texts, entry)) {
    // The refused field's column of the file; shares computed for want of
    // a column of their own, and a NAV computed for want of a price, are
    // told at the dollars' column.
    const EntryField field = refused->field;
    const int navColumn = c.nav != kNoColumn ? c.nav : c.dollars;
    const int column = field == EntryField::kDollars ? c.dollars
                       : field == EntryField::kNav   ? navColumn
                       : c.shares != kNoColumn       ? c.shares
                                                     : c.dollars;
    const char* role = field == EntryField::kDollars ? "Dollars"
                       : field == EntryField::kNav   ? "NAV"
                                                     : "Shares";
    reader.Refuse(column, role, refused->message);
    return;
  }
  if (inPence) ++checked.navsInPence;
  if (sharesComputed) ++checked.sharesComputed;
  if (nav && BeyondCents(navText)) ++checked.navsRounded;
  checked.transactions.push_back({line, entry.date, StoredDateText(*date), entry.type,
                                  entry.dollars, entry.nav, entry.shares});
}

// The cells of the columns in use that hold no value ("null", "-", ...),
// as the reason for skipping their row; empty when there is none.
std::string NoValueIn(const platform::CsvRow& row, const ImportSettings& settings,
                      const platform::CsvRow* header) {
  const ColumnMap& c = settings.columns;
  // The empty side of a debit and a credit may be written as no value.
  const int dollars = c.credit == kNoColumn ? c.dollars : kNoColumn;
  for (int column : {c.date, c.nav, dollars, c.shares}) {
    if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) continue;
    const std::string& cell = row.fields[static_cast<std::size_t>(column)];
    if (!IsNoValue(cell)) continue;
    std::string name = "column " + std::to_string(column + 1);
    if (header != nullptr && static_cast<std::size_t>(column) < header->fields.size())
      name += " " + QuotedCell(header->fields[static_cast<std::size_t>(column)]);
    return "no value in " + name + " (" + QuotedCell(cell) + ")";
  }
  return {};
}

bool HasDigit(std::string_view text) {
  for (char ch : text)
    if (ch >= '0' && ch <= '9') return true;
  return false;
}
// Letters of any script (the bytes of a UTF-8 letter are above ASCII).
bool HasLetter(std::string_view text) {
  for (char ch : text)
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || static_cast<unsigned char>(ch) >= 0x80)
      return true;
  return false;
}

// Whether a row after the file's last date is no row of data: its date
// cell is empty or words (a total, a note), not a date mistyped.
bool IsAfterTheData(const platform::CsvRow& row, const ImportSettings& settings) {
  const int column = settings.columns.date;
  if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) return true;
  const std::string_view cell = TrimmedCell(row.fields[static_cast<std::size_t>(column)]);
  return cell.empty() || !HasDigit(cell) || (HasLetter(cell) && !IsDateInSomeFormat(cell));
}

// The rows of a file, one looked at at a time: a vector's, or a table's
// taken out one by one (valid until the next is looked at).
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual std::size_t size() const = 0;
  virtual const platform::CsvRow& At(std::size_t i) = 0;
};
class VectorRows : public RowSource {
 public:
  explicit VectorRows(const std::vector<platform::CsvRow>& rows) : rows_(rows) {}
  std::size_t size() const override { return rows_.size(); }
  const platform::CsvRow& At(std::size_t i) override { return rows_[i]; }

 private:
  const std::vector<platform::CsvRow>& rows_;
};
class TableRows : public RowSource {
 public:
  explicit TableRows(const platform::CsvTable& table) : table_(table) {}
  std::size_t size() const override { return table_.size(); }
  const platform::CsvRow& At(std::size_t i) override {
    table_.RowInto(i, &row_);
    return row_;
  }

 private:
  const platform::CsvTable& table_;
  platform::CsvRow row_;
};

PurchaseSign PurchaseSignOf(RowSource& rows, std::size_t from,
                            const ImportSettings& settings) {
  const ColumnMap& c = settings.columns;
  if (c.type != kNoColumn || c.dollars == kNoColumn || c.shares == kNoColumn) {
    return PurchaseSign::Unknown;
  }
  bool negative = false, positive = false;
  for (std::size_t i = from; i < rows.size(); ++i) {
    const platform::CsvRow& row = rows.At(i);
    if (SharesOfRow(row, settings) != RowShares::Positive) continue;
    if (c.credit != kNoColumn) {
      // The side that gives the amount gives its sign.
      RowReader reader(settings, nullptr, row);
      const auto sided = RowDollars(reader, c, false);
      if (sided && !sided->empty()) (IsNegative(*sided) ? negative : positive) = true;
      continue;
    }
    if (static_cast<std::size_t>(c.dollars) >= row.fields.size()) continue;
    std::string why;
    const auto text =
        PlainNumberText(row.fields[static_cast<std::size_t>(c.dollars)],
                        NumbersOf(settings, c.dollars), why);
    double dollars = 0;
    if (!text || text->empty() || !ReadWholeNumber(*text, dollars) || dollars == 0) continue;
    (dollars < 0 ? negative : positive) = true;
  }
  if (negative == positive) return PurchaseSign::Unknown;
  return negative ? PurchaseSign::Negative : PurchaseSign::Positive;
}

// The last row whose date cell reads as a date in the settings' form.
std::size_t LastDatedRow(RowSource& rows, std::size_t from, const ImportSettings& settings) {
  const int column = settings.columns.date;
  for (std::size_t i = rows.size(); i > from; --i) {
    const auto& fields = rows.At(i - 1).fields;
    std::string why;
    if (column >= 0 && static_cast<std::size_t>(column) < fields.size() &&
        ReadCsvDate(fields[static_cast<std::size_t>(column)], settings.dates, why))
      return i - 1;
  }
  return rows.size();
}

CheckedRows CheckRows(RowSource& rows, const ImportSettings& settings,
                      const RowProgress& progress) {
  CheckedRows checked;
  DaysOfFile days;
  const std::size_t first = std::min(settings.firstRow, rows.size());
  for (std::size_t i = 0; i < first; ++i)
    checked.skipped.push_back({rows.At(i).line, "above the table"});
  std::optional<platform::CsvRow> headerRow;
  if (settings.header && first < rows.size()) headerRow = rows.At(first);
  const platform::CsvRow* header = headerRow ? &*headerRow : nullptr;
  const std::size_t from = first + (header != nullptr ? 1 : 0);
  const std::size_t last = LastDatedRow(rows, from, settings);
  const PurchaseSign purchases = PurchaseSignOf(rows, from, settings);
  if (settings.kind == ImportKind::NavHistory) checked.navs.reserve(rows.size() - from);
  for (std::size_t i = from; i < rows.size(); ++i) {
    if (progress && i % kProgressStep == 0) progress(i);
    const platform::CsvRow& row = rows.At(i);
    if (IsBlankRow(row)) {
      checked.skipped.push_back({row.line, "blank"});
      continue;
    }
    if (IsBalanceRow(row)) {
      checked.skipped.push_back({row.line, "an opening or closing balance"});
      continue;
    }
    if (last < rows.size() && i > last && IsAfterTheData(row, settings)) {
      checked.skipped.push_back({row.line, "after the data"});
      continue;
    }
    if (std::string none = NoValueIn(row, settings, header); !none.empty()) {
      checked.skipped.push_back({row.line, std::move(none)});
      continue;
    }
    RowReader reader(settings, header, row);
    if (settings.kind == ImportKind::NavHistory) {
      ReadNavRow(reader, settings, row.line, checked, days);
    } else {
      ReadTransactionRow(reader, settings, header, row, purchases, checked);
    }
    if (reader.refusal) {
      checked.refusal = std::move(reader.refusal);
      checked.navs.clear();
      checked.transactions.clear();
      checked.skipped.clear();
      checked.navsRounded = checked.navsInPence = checked.sharesComputed = 0;
      break;
    }
  }
  return checked;
}

}  // namespace

std::optional<std::string> CheckImportedNav(const std::string& typed, double nav) {
  if (auto why = CheckFieldValue("NAV", typed, nav, kNavField)) return why;
  // As the forms refuse it: the record would keep 0.00.
  if (!IsPositiveNav(nav))
    return "The NAV entry " + TypedExcerpt(typed) +
           " must be above 0 (0.01 or more once rounded to cents).";
  return std::nullopt;
}

CheckedRows CheckImportRows(const std::vector<platform::CsvRow>& rows,
                            const ImportSettings& settings, const RowProgress& progress) {
  VectorRows source(rows);
  return CheckRows(source, settings, progress);
}

CheckedRows CheckImportRows(const platform::CsvTable& rows, const ImportSettings& settings,
                            const RowProgress& progress) {
  TableRows source(rows);
  return CheckRows(source, settings, progress);
}
