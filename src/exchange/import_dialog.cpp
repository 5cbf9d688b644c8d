#include "exchange/import_dialog.h"

#include <algorithm>
#include <cstdlib>

#include "data/fund_files.h"
#include "data/item_text.h"
#include "data/typed_excerpt.h"
#include "exchange/cell_text.h"
#include "exchange/date_evidence.h"
#include "exchange/fund_import.h"
#include "exchange/import_controls.h"
#include "exchange/import_guess.h"
#include "exchange/import_rows.h"
#include "platform/bwcc/bwcc.h"

namespace {

// Rows shown of the file.
constexpr std::size_t kShownRows = 8;
constexpr std::size_t kShownRowBytes = 160;
// Lines above a table that a file may have beyond the rows one import takes.
constexpr std::size_t kMostLinesAboveTable = 64;
// Texts of a type column listed; a file of more is no export of types.
constexpr std::size_t kMostTypeTexts = 200;

constexpr int kColumnControls[] = {kImportDateColumn, kImportNavColumn, kImportTypeColumn,
                                   kImportDollarsColumn, kImportSharesColumn};

void SetChoices(HWND dialog, int id, const std::vector<std::string>& choices) {
  SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
  for (const std::string& choice : choices)
    SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
}

std::string Choice(HWND dialog, int id) {
  return std::string(TrimmedCell(ItemText(dialog, id)));
}

bool IsChange(const TMessage& msg) {
  return msg.LP.Hi == EN_CHANGE || msg.LP.Hi == LBN_SELCHANGE;
}

// "12  2024-01-02 | 12.34": the line, then the fields as read.
std::string PreviewRow(const platform::CsvRow& row, const std::string& dateRead) {
  std::string text = std::to_string(row.line);
  text.insert(0, text.size() < 5 ? 5 - text.size() : 0, ' ');
  text += "  ";
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    if (i > 0) text += " | ";
    text += row.fields[i];
  }
  if (!dateRead.empty()) text += "  = " + dateRead;
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  if (text.size() > kShownRowBytes) {
    std::size_t cut = kShownRowBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

// "2: Price": the column's number, and its field in the table's first row.
std::string ColumnChoice(const platform::CsvRow* first, std::size_t column) {
  std::string text = std::to_string(column + 1);
  if (first != nullptr && column < first->fields.size()) {
    text += ": " + TypedExcerpt(first->fields[column]);
  }
  return text;
}

std::string ColumnText(const platform::CsvRow* first, int column, const char* none) {
  return column == kNoColumn ? none : ColumnChoice(first, static_cast<std::size_t>(column));
}

// "Deposit: Buy (3)"; "Withdraw 2, Skip 1: Fee (3)" for a text whose rows
// become different things (a fee in shares, a fee in cash). What it
// becomes comes first, where a long text does not hide it.
std::string TypeRow(const std::string& text, std::size_t count,
                    const std::vector<std::pair<std::optional<TypeChoice>, std::size_t>>& becomes) {
  std::string row;
  for (std::size_t i = 0; i < becomes.size(); ++i) {
    const auto& [choice, rows] = becomes[i];
    if (i > 0) row += ", ";
    row += choice ? TypeChoiceName(*choice) : "?";
    if (becomes.size() > 1) row += " " + std::to_string(rows);
  }
  // Brokers' texts name the fund after the kind of row ("YOU BOUGHT
  // TOTAL MARKET INDEX FUND (FSKAX)"): enough of them to tell them apart,
  // the list scrolling sideways for the rest.
  constexpr std::size_t kTypeCharacters = 60;
  return row + ": " + TypedExcerpt(text, kTypeCharacters) + " (" + std::to_string(count) + ")";
}

// The column a choice names: its leading number, or none for the choices
// that name no column.
bool ReadColumn(const std::string& text, int& column) {
  if (text.empty() || text == kComputedColumn || text == kUnusedColumn || text == kSignedTypes) {
    column = kNoColumn;
    return true;
  }
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || number < 1 || number > 100000 || (*end != '\0' && *end != ':'))
    return false;
  column = static_cast<int>(number - 1);
  return true;
}

std::optional<char> SeparatorNamed(const std::string& name) {
  for (std::size_t i = 0; i < std::size(kSeparatorNames); ++i)
    if (name == kSeparatorNames[i]) return kSeparators[i];
  return std::nullopt;
}

const char* SeparatorName(char separator) {
  for (std::size_t i = 0; i < std::size(kSeparators); ++i)
    if (separator == kSeparators[i]) return kSeparatorNames[i];
  return kSeparatorNames[0];
}

std::optional<ImportKind> KindNamed(const std::string& name) {
  if (name == kKindNavHistory) return ImportKind::NavHistory;
  if (name == kKindTransactions) return ImportKind::Transactions;
  return std::nullopt;
}

std::optional<bool> HeaderNamed(const std::string& name) {
  if (name == kHeaderYes) return true;
  if (name == kHeaderNo) return false;
  return std::nullopt;
}

}  // namespace

TImportDialog::TImportDialog(TWindowsObject* parent, LPCSTR resourceName, std::string fundPath,
                             std::string csvPath)
    : TDialog(parent, resourceName), fundPath_(std::move(fundPath)), csvPath_(std::move(csvPath)) {
  BindChild(kImportKind, &TImportDialog::HandleKind);
  BindChild(kImportSeparator, &TImportDialog::HandleSeparator);
  BindChild(kImportHeader, &TImportDialog::HandleHeader);
  BindChild(kImportDates, &TImportDialog::HandleDates);
  BindChild(kImportDateColumn, &TImportDialog::HandleDateColumn);
  BindChild(kImportTypeColumn, &TImportDialog::HandleTypeColumn);
  BindChild(kImportSharesColumn, &TImportDialog::HandleTypeColumn);
  // A payout's units at a price are reinvested: the price column tells.
  BindChild(kImportNavColumn, &TImportDialog::HandleTypeColumn);
  BindChild(kImportTypeList, &TImportDialog::HandleTypeList);
  BindChild(kImportTypeAs, &TImportDialog::HandleTypeAs);
}

void TImportDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetWindowText(HWindow, ("Import into " + FileNameOf(fundPath_)).c_str());
  filling_ = true;
  SetChoices(HWindow, kImportKind, {kKindNavHistory, kKindTransactions});
  SetChoices(HWindow, kImportSeparator,
             {kSeparatorNames[0], kSeparatorNames[1], kSeparatorNames[2]});
  std::vector<std::string> dates;
  for (DateFormat format : kDateFormats) dates.push_back(DateFormatName(format));
  SetChoices(HWindow, kImportDates, dates);
  SetChoices(HWindow, kImportDecimal,
             {DecimalMarkName(DecimalMark::Point), DecimalMarkName(DecimalMark::Comma)});
  SetChoices(HWindow, kImportThousands,
             {ThousandsName(Thousands::None), ThousandsName(Thousands::Comma),
              ThousandsName(Thousands::Point), ThousandsName(Thousands::Blank),
              ThousandsName(Thousands::Apostrophe)});
  SetChoices(HWindow, kImportHeader, {kHeaderYes, kHeaderNo});
  std::vector<std::string> choices;
  for (TypeChoice choice : kTypeChoices) choices.push_back(TypeChoiceName(choice));
  SetChoices(HWindow, kImportTypeAs, choices);
  SendDlgItemMessage(HWindow, kImportPreview, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  filling_ = false;
  ReadPreview(GuessSeparator(csvPath_), std::nullopt);
}

void TImportDialog::ReadPreview(char separator, std::optional<ImportKind> kind) {
  separator_ = separator;
  platform::CsvLimits limits;
  limits.maxRows = kMostImportRows + kMostLinesAboveTable;
  read_ = platform::ReadCsvFile(csvPath_, separator, 0, limits);
  const TableStart start = FindTableStart(read_.rows);
  // The rows of data one import takes, with the lines above them.
  const std::size_t most = kMostImportRows + start.firstRow + (start.header ? 1 : 0);
  if (read_.rows.size() > most) {
    read_.problem = platform::CsvProblem::TooManyRows;
    read_.line = read_.rows[most].line;
    read_.rows.resize(most);
  }
  firstRow_ = start.firstRow;
  types_.clear();
  ShowSettings(GuessSettings(read_.rows, separator, kind.value_or(GuessKind(read_.rows, start))));
}

void TImportDialog::ShowStatus() {
  const std::string fileName = FileNameOf(csvPath_);
  std::string status;
  if (read_.problem != platform::CsvProblem::None) {
    status = CsvProblemText(fileName, read_);
    status = status.substr(0, status.find('\n'));
  } else {
    const std::size_t rows = read_.rows.size();
    status = rows <= kShownRows ? fileName + ": " + std::to_string(rows) + " rows"
                                : fileName + ": the first " + std::to_string(kShownRows) +
                                      " rows of " + std::to_string(rows);
    if (read_.encoding == platform::CsvEncoding::Windows1252) status += ", Windows-1252 text";
    status += ".";
    const DateForms forms = DatesOfFile();
    if (Choice(HWindow, kImportDates).empty()) {
      if (forms.forms.size() > 1)
        status = "The dates read as " + std::string(DateFormatName(forms.forms[0])) + " and as " +
                 DateFormatName(forms.forms[1]) + ": please choose their form.";
    } else if (!forms.why.empty() && forms.forms.size() == 1 &&
               Choice(HWindow, kImportDates) == DateFormatName(forms.forms[0])) {
      // Every date reads two ways: say what chose this one.
      status +=
          " Dates read as " + std::string(DateFormatName(forms.forms[0])) + ": " + forms.why + ".";
    }
  }
  SetDlgItemText(HWindow, kImportStatus, status.c_str());
}

std::vector<DateFormat> TImportDialog::AmbiguousDates() const {
  return DatesOfFile().forms;
}

DateForms TImportDialog::DatesOfFile() const {
  const TableStart start{firstRow_, HeaderNamed(Choice(HWindow, kImportHeader)).value_or(true)};
  int column = kNoColumn;
  if (!ReadColumn(Choice(HWindow, kImportDateColumn), column) || column == kNoColumn) return {};
  const NumberFormat numbers{
      DecimalMarkNamed(Choice(HWindow, kImportDecimal)).value_or(DecimalMark::Point),
      ThousandsNamed(Choice(HWindow, kImportThousands)).value_or(Thousands::None)};
  return DateFormsOfFile(read_.rows, start, column, numbers);
}

// " in column 1 "Date"": the date column the forms were found in.
std::string TImportDialog::DatesAskedAbout(const std::vector<DateFormat>& forms) const {
  int column = kNoColumn;
  if (forms.size() < 2 || !ReadColumn(Choice(HWindow, kImportDateColumn), column) ||
      column == kNoColumn)
    return {};
  std::string text = " in column " + std::to_string(column + 1);
  const bool header = HeaderNamed(Choice(HWindow, kImportHeader)).value_or(true);
  const platform::CsvRow* first = TableRow();
  if (header && first != nullptr && static_cast<std::size_t>(column) < first->fields.size())
    text += " " + QuotedCell(first->fields[static_cast<std::size_t>(column)]);
  return text;
}

// " (line 2: "05/01/2024" is 2024-05-01 or 2024-01-05)": the first date
// the two forms read as other days.
std::string TImportDialog::DatesExample(const std::vector<DateFormat>& forms) const {
  int column = kNoColumn;
  if (forms.size() < 2 || !ReadColumn(Choice(HWindow, kImportDateColumn), column) ||
      column == kNoColumn)
    return {};
  const bool header = HeaderNamed(Choice(HWindow, kImportHeader)).value_or(true);
  for (std::size_t i = firstRow_ + (header ? 1 : 0); i < read_.rows.size(); ++i) {
    const auto& fields = read_.rows[i].fields;
    if (static_cast<std::size_t>(column) >= fields.size()) continue;
    const std::string& cell = fields[static_cast<std::size_t>(column)];
    std::string why;
    const auto one = ReadCsvDate(cell, forms[0], why);
    const auto other = ReadCsvDate(cell, forms[1], why);
    if (!one || !other || IsoDateText(*one) == IsoDateText(*other)) continue;
    return " (line " + std::to_string(read_.rows[i].line) + ": " + QuotedCell(cell) + " is " +
           IsoDateText(*one) + " or " + IsoDateText(*other) + ")";
  }
  return {};
}

const platform::CsvRow* TImportDialog::TableRow() const {
  return firstRow_ < read_.rows.size() ? &read_.rows[firstRow_] : nullptr;
}

void TImportDialog::ShowPreview() {
  SendDlgItemMessage(HWindow, kImportPreview, LB_RESETCONTENT, 0, 0);
  int column = kNoColumn;
  if (!ReadColumn(Choice(HWindow, kImportDateColumn), column)) column = kNoColumn;
  const auto dates = DateFormatNamed(Choice(HWindow, kImportDates));
  for (std::size_t i = 0; i < read_.rows.size() && i < kShownRows; ++i) {
    const platform::CsvRow& row = read_.rows[i];
    std::string read;
    std::string why;
    if (dates && column != kNoColumn && static_cast<std::size_t>(column) < row.fields.size())
      if (const auto date = ReadCsvDate(row.fields[static_cast<std::size_t>(column)], *dates, why);
          date && i >= firstRow_)
        read = IsoDateText(*date);
    const std::string text = PreviewRow(row, read);
    SendDlgItemMessage(HWindow, kImportPreview, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void TImportDialog::ShowTypes() {
  SendDlgItemMessage(HWindow, kImportTypeList, LB_RESETCONTENT, 0, 0);
  typeTexts_.clear();
  typeBecomes_.clear();
  int column = kNoColumn;
  const bool transactions = KindNamed(Choice(HWindow, kImportKind)) == ImportKind::Transactions;
  if (!transactions || !ReadColumn(Choice(HWindow, kImportTypeColumn), column) ||
      column == kNoColumn)
    return;
  const bool header = HeaderNamed(Choice(HWindow, kImportHeader)).value_or(true);
  // What the rows become as the import reads them: by the shares they move
  // too, in the shares column and number form chosen.
  ImportSettings rows;
  rows.types = types_;
  if (!ReadColumn(Choice(HWindow, kImportSharesColumn), rows.columns.shares))
    rows.columns.shares = kNoColumn;
  if (!ReadColumn(Choice(HWindow, kImportNavColumn), rows.columns.nav))
    rows.columns.nav = kNoColumn;
  rows.columns.type = column;
  rows.kindColumn = kindColumn_;
  rows.numbers = {DecimalMarkNamed(Choice(HWindow, kImportDecimal)).value_or(DecimalMark::Point),
                  ThousandsNamed(Choice(HWindow, kImportThousands)).value_or(Thousands::None)};
  using Becomes = std::vector<std::pair<std::optional<TypeChoice>, std::size_t>>;
  std::map<std::string, std::size_t> counts;
  std::map<std::string, Becomes> becomes;
  for (std::size_t i = firstRow_ + (header ? 1 : 0); i < read_.rows.size(); ++i) {
    const auto& fields = read_.rows[i].fields;
    if (static_cast<std::size_t>(column) >= fields.size()) continue;
    const std::string text(TrimmedCell(fields[static_cast<std::size_t>(column)]));
    if (text.empty()) continue;
    if (counts.find(text) == counts.end() && typeTexts_.size() >= kMostTypeTexts) continue;
    if (counts[text]++ == 0) typeTexts_.push_back(text);
    const auto choice = RowChoice(read_.rows[i], rows, text);
    Becomes& of = becomes[text];
    auto it = std::find_if(of.begin(), of.end(), [&](const auto& b) { return b.first == choice; });
    if (it == of.end()) {
      of.push_back({choice, 1});
    } else {
      ++it->second;
    }
  }
  for (const std::string& text : typeTexts_) {
    const Becomes& of = becomes[text];
    typeBecomes_.push_back(of.size() == 1 ? of.front().first : std::nullopt);
    const std::string row = TypeRow(text, counts[text], of);
    SendDlgItemMessage(HWindow, kImportTypeList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(row.c_str()));
  }
}

void TImportDialog::ShowSettings(const ImportSettings& settings) {
  firstRow_ = settings.firstRow;
  columnNumbers_ = settings.columnNumbers;
  kindColumn_ = settings.kindColumn;
  guessedNumbers_ = settings.numbers;
  filling_ = true;
  SetDlgItemText(HWindow, kImportKind,
                 settings.kind == ImportKind::NavHistory ? kKindNavHistory : kKindTransactions);
  SetDlgItemText(HWindow, kImportSeparator, SeparatorName(settings.separator));
  SetDlgItemText(HWindow, kImportDecimal, DecimalMarkName(settings.numbers.decimal));
  SetDlgItemText(HWindow, kImportThousands, ThousandsName(settings.numbers.thousands));
  SetDlgItemText(HWindow, kImportHeader, settings.header ? kHeaderYes : kHeaderNo);
  filling_ = false;
  FillColumnChoices(settings.kind);
  ShowColumns(settings.columns, settings.kind);
  ShowDates(settings.dates);
}

// The form of the dates, left empty when the dates read in two forms.
void TImportDialog::ShowDates(DateFormat guess) {
  filling_ = true;
  const DateForms forms = DatesOfFile();
  // Where every date reads two ways and the file's evidence chose one.
  if (forms.forms.size() == 1 && !forms.why.empty()) guess = forms.forms.front();
  SetDlgItemText(HWindow, kImportDates, forms.forms.size() > 1 ? "" : DateFormatName(guess));
  filling_ = false;
  ShowPreview();
  ShowTypes();
  ShowStatus();
}

void TImportDialog::FillColumnChoices(ImportKind kind) {
  filling_ = true;
  std::vector<std::string> columns;
  std::size_t width = 0;
  for (std::size_t i = firstRow_; i < read_.rows.size() && i < firstRow_ + 50; ++i)
    width = std::max(width, read_.rows[i].fields.size());
  for (std::size_t c = 0; c < width; ++c) columns.push_back(ColumnChoice(TableRow(), c));
  const bool transactions = kind == ImportKind::Transactions;
  SetChoices(HWindow, kImportDateColumn, columns);
  std::vector<std::string> navs = columns;
  if (transactions) navs.insert(navs.begin(), kComputedColumn);
  SetChoices(HWindow, kImportNavColumn, navs);
  std::vector<std::string> unused{kUnusedColumn};
  std::vector<std::string> types{kSignedTypes};
  types.insert(types.end(), columns.begin(), columns.end());
  SetChoices(HWindow, kImportTypeColumn, transactions ? types : unused);
  SetChoices(HWindow, kImportDollarsColumn, transactions ? columns : unused);
  std::vector<std::string> shares{transactions ? kComputedColumn : kUnusedColumn};
  if (transactions) shares.insert(shares.end(), columns.begin(), columns.end());
  SetChoices(HWindow, kImportSharesColumn, shares);
  filling_ = false;
}

void TImportDialog::ShowColumns(const ColumnMap& columns, ImportKind kind) {
  filling_ = true;
  const bool transactions = kind == ImportKind::Transactions;
  const platform::CsvRow* first = TableRow();
  SetDlgItemText(HWindow, kImportDateColumn, ColumnText(first, columns.date, "").c_str());
  SetDlgItemText(HWindow, kImportNavColumn,
                 ColumnText(first, columns.nav, transactions ? kComputedColumn : "").c_str());
  SetDlgItemText(HWindow, kImportTypeColumn,
                 transactions ? ColumnText(first, columns.type, kSignedTypes).c_str()
                              : kUnusedColumn);
  SetDlgItemText(HWindow, kImportDollarsColumn,
                 transactions ? ColumnText(first, columns.dollars, "").c_str() : kUnusedColumn);
  SetDlgItemText(
      HWindow, kImportSharesColumn,
      transactions ? ColumnText(first, columns.shares, kComputedColumn).c_str() : kUnusedColumn);
  filling_ = false;
}

ImportSettings TImportDialog::GuessFor(ImportKind kind) const {
  return GuessSettings(read_.rows, separator_, kind);
}

// Another kind of import: the columns, and the dates and numbers in them,
// are guessed again.
void TImportDialog::HandleKind(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  if (const auto kind = KindNamed(Choice(HWindow, kImportKind))) ShowSettings(GuessFor(*kind));
}

void TImportDialog::HandleSeparator(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  const auto separator = SeparatorNamed(Choice(HWindow, kImportSeparator));
  if (!separator || *separator == separator_) return;
  ReadPreview(*separator, KindNamed(Choice(HWindow, kImportKind)));
}

// A header row or none: the columns are named and guessed again.
void TImportDialog::HandleHeader(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  const auto kind = KindNamed(Choice(HWindow, kImportKind));
  const auto header = HeaderNamed(Choice(HWindow, kImportHeader));
  const auto decimal = DecimalMarkNamed(Choice(HWindow, kImportDecimal));
  const auto thousands = ThousandsNamed(Choice(HWindow, kImportThousands));
  if (!kind || !header || !decimal || !thousands) return;
  FillColumnChoices(*kind);
  ShowColumns(GuessColumns(read_.rows, {firstRow_, *header}, *kind, {*decimal, *thousands}), *kind);
  const auto dates = DateFormatNamed(Choice(HWindow, kImportDates));
  ShowDates(dates.value_or(DateFormat::Iso));
}

void TImportDialog::HandleDates(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  ShowPreview();
  ShowStatus();
}

void TImportDialog::HandleDateColumn(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  int column = kNoColumn;
  if (!ReadColumn(Choice(HWindow, kImportDateColumn), column) || column == kNoColumn) return;
  const bool header = HeaderNamed(Choice(HWindow, kImportHeader)).value_or(true);
  ShowDates(GuessDateFormat(DateCells(read_.rows, {firstRow_, header}, column)));
}

// The type column, or the shares column whose counts tell what a fee or a
// transfer becomes.
void TImportDialog::HandleTypeColumn(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  ShowTypes();
}

// A text of the type list chosen: the choice below shows what it becomes.
void TImportDialog::HandleTypeList(RTMessage msg) {
  if (filling_ || msg.LP.Hi != LBN_SELCHANGE) return;
  const auto row = SendDlgItemMessage(HWindow, kImportTypeList, LB_GETCURSEL, 0, 0);
  if (row < 0 || static_cast<std::size_t>(row) >= typeTexts_.size()) return;
  const auto becomes = typeBecomes_[static_cast<std::size_t>(row)];
  filling_ = true;
  SetDlgItemText(HWindow, kImportTypeAs, becomes ? TypeChoiceName(*becomes) : "");
  filling_ = false;
}

// What the chosen text becomes, changed.
void TImportDialog::HandleTypeAs(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  const auto row = SendDlgItemMessage(HWindow, kImportTypeList, LB_GETCURSEL, 0, 0);
  const auto choice = TypeChoiceNamed(Choice(HWindow, kImportTypeAs));
  if (row < 0 || static_cast<std::size_t>(row) >= typeTexts_.size() || !choice) return;
  types_[typeTexts_[static_cast<std::size_t>(row)]] = *choice;
  ShowTypes();
  SendDlgItemMessage(HWindow, kImportTypeList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void TImportDialog::Tell(const std::string& text, const char* caption, UINT icon) {
  MessageBeep(0);
  BWCCMessageBox(HWindow, text.c_str(), caption, MB_OK | icon);
}

// A refusal: the status line says what the message says.
void TImportDialog::Refuse(const std::string& text, const char* caption, UINT icon) {
  std::string line = text;
  for (char& c : line)
    if (c == '\n') c = ' ';
  SetDlgItemText(HWindow, kImportStatus, line.c_str());
  Tell(text, caption, icon);
}

bool TImportDialog::ReadSettings(ImportSettings& settings) {
  const auto kind = KindNamed(Choice(HWindow, kImportKind));
  const auto separator = SeparatorNamed(Choice(HWindow, kImportSeparator));
  const auto dates = DateFormatNamed(Choice(HWindow, kImportDates));
  const auto decimal = DecimalMarkNamed(Choice(HWindow, kImportDecimal));
  const auto thousands = ThousandsNamed(Choice(HWindow, kImportThousands));
  const auto header = HeaderNamed(Choice(HWindow, kImportHeader));
  std::string wrong;
  if (!kind)
    wrong = "what the file holds (Import)";
  else if (!separator)
    wrong = "the separator";
  else if (!dates && Choice(HWindow, kImportDates).empty() && AmbiguousDates().size() > 1) {
    const auto forms = AmbiguousDates();
    Refuse("The dates" + DatesAskedAbout(forms) + " read as " +
               std::string(DateFormatName(forms[0])) + " and as " + DateFormatName(forms[1]) +
               ", giving other days" + DatesExample(forms) + ". Please choose their form.",
           "ERROR:  IMPORT REFUSED", MB_ICONEXCLAMATION);
    return false;
  } else if (!dates)
    wrong = "the form of the dates";
  else if (!decimal)
    wrong = "the decimal mark";
  else if (!thousands)
    wrong = "the thousands separator";
  else if (!header)
    wrong = "whether the first row is a header";
  if (wrong.empty()) {
    settings = ImportSettings{};
    settings.kind = *kind;
    settings.separator = *separator;
    settings.header = *header;
    settings.firstRow = firstRow_;
    settings.dates = *dates;
    settings.numbers = {*decimal, *thousands};
    if (*decimal == guessedNumbers_.decimal && *thousands == guessedNumbers_.thousands)
      settings.columnNumbers = columnNumbers_;
    settings.kindColumn = kindColumn_;
    settings.types = types_;
    int* columns[] = {&settings.columns.date, &settings.columns.nav, &settings.columns.type,
                      &settings.columns.dollars, &settings.columns.shares};
    const char* names[] = {"date", "NAV", "type", "dollars", "shares"};
    for (std::size_t i = 0; i < std::size(kColumnControls) && wrong.empty(); ++i) {
      if (!ReadColumn(Choice(HWindow, kColumnControls[i]), *columns[i]))
        wrong = std::string("the column of the ") + names[i];
    }
  }
  if (!wrong.empty()) {
    Refuse("Please choose " + wrong + " from the list.", "ERROR:  IMPORT REFUSED",
           MB_ICONEXCLAMATION);
    return false;
  }
  if (settings.kind == ImportKind::NavHistory) {
    settings.columns.type = settings.columns.dollars = settings.columns.shares = kNoColumn;
  }
  const ColumnMap& c = settings.columns;
  const bool transactions = settings.kind == ImportKind::Transactions;
  const char* missing = c.date == kNoColumn                      ? "date"
                        : !transactions && c.nav == kNoColumn    ? "NAV"
                        : transactions && c.dollars == kNoColumn ? "dollars"
                        : transactions && c.nav == kNoColumn && c.shares == kNoColumn
                            ? "NAV (or the shares, to compute it from)"
                            : nullptr;
  if (missing != nullptr) {
    // What was looked for, and what the header line and the cells show.
    const std::string role = c.date == kNoColumn                      ? "date"
                             : transactions && c.dollars == kNoColumn ? "dollars"
                                                                      : "NAV";
    const std::string why = MissingColumnReason(read_.rows, {firstRow_, settings.header},
                                                settings.kind, settings.numbers, role);
    Refuse(std::string("Please choose the column that holds the ") + missing + ".\n" + why,
           "ERROR:  IMPORT REFUSED", MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

void TImportDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  // A file that cannot be read is refused as the status line says, before
  // any choice is looked at.
  if (read_.problem != platform::CsvProblem::None) {
    Refuse(CsvProblemText(FileNameOf(csvPath_), read_), "ERROR:  IMPORT REFUSED",
           MB_ICONEXCLAMATION);
    return;
  }
  ImportRequest request{csvPath_, fundPath_, {}};
  if (!ReadSettings(request.settings)) return;

  // A large import shows the hourglass and its progress while it runs.
  HCURSOR previous = nullptr;
  bool waiting = false;
  const ImportProgress progress = [&](const std::string& line) {
    if (!waiting) previous = SetCursor(LoadCursor(0, IDC_WAIT));
    waiting = true;
    SetDlgItemText(HWindow, kImportStatus, line.c_str());
    UpdateWindow(GetDlgItem(HWindow, kImportStatus));
  };
  ImportOutcome outcome = RunImport(request, progress);
  if (!outcome.stored && !outcome.corrections.empty()) {
    // Corrections replace NAVs the books hold: only on the user's yes.
    if (waiting) SetCursor(previous);
    waiting = false;
    MessageBeep(0);
    if (BWCCMessageBox(HWindow, outcome.message.c_str(), "Import: NAV Corrections",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      SetDlgItemText(HWindow, kImportStatus,
                     "Nothing was imported: the corrections were not taken.");
      return;
    }
    request.replaceCorrections = true;
    outcome = RunImport(request, progress);
  }
  if (waiting) SetCursor(previous);

  if (!outcome.stored) {
    Refuse(outcome.message, outcome.writeFailed ? "ERROR:  WRITE FAILED" : "ERROR:  IMPORT REFUSED",
           outcome.writeFailed ? MB_ICONHAND : MB_ICONEXCLAMATION);
    return;
  }
  const std::string done = "Done: " + std::to_string(outcome.counts.added) + " added, " +
                           std::to_string(outcome.counts.skipped) + " skipped.";
  SetDlgItemText(HWindow, kImportStatus, done.c_str());
  Tell(outcome.message, "Import Done", MB_ICONASTERISK);
  TDialog::Ok(msg);
}
