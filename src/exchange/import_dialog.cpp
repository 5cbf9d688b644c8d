#include "exchange/import_dialog.h"

#include <cstdlib>

#include "data/fund_files.h"
#include "data/item_text.h"
#include "data/typed_excerpt.h"
#include "exchange/cell_text.h"
#include "exchange/fund_import.h"
#include "exchange/import_controls.h"
#include "exchange/import_guess.h"
#include "platform/bwcc/bwcc.h"

namespace {

// Rows read for the guesses, and rows shown of them.
constexpr std::size_t kPreviewRows = 20;
constexpr std::size_t kShownRows = 8;
constexpr std::size_t kShownRowBytes = 160;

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
std::string PreviewRow(const platform::CsvRow& row) {
  std::string text = std::to_string(row.line);
  text.insert(0, text.size() < 5 ? 5 - text.size() : 0, ' ');
  text += "  ";
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    if (i > 0) text += " | ";
    text += row.fields[i];
  }
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  if (text.size() > kShownRowBytes) {
    std::size_t cut = kShownRowBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

// "2: Price": the column's number, and its first row's field.
std::string ColumnChoice(const std::vector<platform::CsvRow>& rows, std::size_t column) {
  std::string text = std::to_string(column + 1);
  if (!rows.empty() && column < rows.front().fields.size()) {
    text += ": " + TypedExcerpt(rows.front().fields[column]);
  }
  return text;
}

std::string ColumnText(const std::vector<platform::CsvRow>& rows, int column, const char* none) {
  return column == kNoColumn ? none : ColumnChoice(rows, static_cast<std::size_t>(column));
}

// The column a choice names: its leading number, or none for the choices
// that name no column.
bool ReadColumn(const std::string& text, int& column) {
  if (text.empty() || text == kComputedColumn || text == kUnusedColumn) {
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
}

void TImportDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetWindowText(HWindow, ("Import into " + FileNameOf(fundPath_)).c_str());
  filling_ = true;
  SetChoices(HWindow, kImportKind, {kKindNavHistory, kKindTransactions});
  SetChoices(HWindow, kImportSeparator,
             {kSeparatorNames[0], kSeparatorNames[1], kSeparatorNames[2]});
  SetChoices(HWindow, kImportDates,
             {DateFormatName(DateFormat::Iso), DateFormatName(DateFormat::MonthFirst),
              DateFormatName(DateFormat::DayFirst)});
  SetChoices(HWindow, kImportDecimal,
             {DecimalMarkName(DecimalMark::Point), DecimalMarkName(DecimalMark::Comma)});
  SetChoices(HWindow, kImportThousands,
             {ThousandsName(Thousands::None), ThousandsName(Thousands::Comma),
              ThousandsName(Thousands::Point), ThousandsName(Thousands::Blank),
              ThousandsName(Thousands::Apostrophe)});
  SetChoices(HWindow, kImportHeader, {kHeaderYes, kHeaderNo});
  SendDlgItemMessage(HWindow, kImportPreview, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  filling_ = false;
  ReadPreview(GuessSeparator(csvPath_), std::nullopt);
}

void TImportDialog::ReadPreview(char separator, std::optional<ImportKind> kind) {
  separator_ = separator;
  const platform::CsvReadResult read = platform::ReadCsvFile(csvPath_, separator, kPreviewRows);
  firstRows_ = read.rows;
  SendDlgItemMessage(HWindow, kImportPreview, LB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < firstRows_.size() && i < kShownRows; ++i) {
    const std::string row = PreviewRow(firstRows_[i]);
    SendDlgItemMessage(HWindow, kImportPreview, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(row.c_str()));
  }
  const std::string fileName = FileNameOf(csvPath_);
  std::string status;
  if (read.problem != platform::CsvProblem::None) {
    status = CsvProblemText(fileName, read);
    status = status.substr(0, status.find('\n'));
  } else if (read.wholeFile) {
    status = fileName + ": " + std::to_string(firstRows_.size()) + " rows.";
  } else {
    status = fileName + ": the first " + std::to_string(std::min(kShownRows, firstRows_.size())) +
             " rows.";
  }
  SetDlgItemText(HWindow, kImportStatus, status.c_str());
  ShowSettings(GuessSettings(firstRows_, separator, kind.value_or(GuessKind(firstRows_))));
}

void TImportDialog::ShowSettings(const ImportSettings& settings) {
  filling_ = true;
  SetDlgItemText(HWindow, kImportKind,
                 settings.kind == ImportKind::NavHistory ? kKindNavHistory : kKindTransactions);
  SetDlgItemText(HWindow, kImportSeparator, SeparatorName(settings.separator));
  SetDlgItemText(HWindow, kImportDates, DateFormatName(settings.dates));
  SetDlgItemText(HWindow, kImportDecimal, DecimalMarkName(settings.numbers.decimal));
  SetDlgItemText(HWindow, kImportThousands, ThousandsName(settings.numbers.thousands));
  SetDlgItemText(HWindow, kImportHeader, settings.header ? kHeaderYes : kHeaderNo);
  filling_ = false;
  FillColumnChoices(settings.kind);
  ShowColumns(settings.columns, settings.kind);
}

void TImportDialog::FillColumnChoices(ImportKind kind) {
  filling_ = true;
  std::vector<std::string> columns;
  const std::size_t width = firstRows_.empty() ? 0 : firstRows_.front().fields.size();
  for (std::size_t c = 0; c < width; ++c) columns.push_back(ColumnChoice(firstRows_, c));
  const bool transactions = kind == ImportKind::Transactions;
  SetChoices(HWindow, kImportDateColumn, columns);
  SetChoices(HWindow, kImportNavColumn, columns);
  std::vector<std::string> unused{kUnusedColumn};
  SetChoices(HWindow, kImportTypeColumn, transactions ? columns : unused);
  SetChoices(HWindow, kImportDollarsColumn, transactions ? columns : unused);
  std::vector<std::string> shares{transactions ? kComputedColumn : kUnusedColumn};
  if (transactions) shares.insert(shares.end(), columns.begin(), columns.end());
  SetChoices(HWindow, kImportSharesColumn, shares);
  filling_ = false;
}

void TImportDialog::ShowColumns(const ColumnMap& columns, ImportKind kind) {
  filling_ = true;
  const bool transactions = kind == ImportKind::Transactions;
  SetDlgItemText(HWindow, kImportDateColumn, ColumnText(firstRows_, columns.date, "").c_str());
  SetDlgItemText(HWindow, kImportNavColumn, ColumnText(firstRows_, columns.nav, "").c_str());
  SetDlgItemText(HWindow, kImportTypeColumn,
                 transactions ? ColumnText(firstRows_, columns.type, "").c_str() : kUnusedColumn);
  SetDlgItemText(
      HWindow, kImportDollarsColumn,
      transactions ? ColumnText(firstRows_, columns.dollars, "").c_str() : kUnusedColumn);
  SetDlgItemText(HWindow, kImportSharesColumn,
                 transactions ? ColumnText(firstRows_, columns.shares, kComputedColumn).c_str()
                              : kUnusedColumn);
  filling_ = false;
}

// Another kind of import: the columns, and the dates and numbers in them,
// are guessed again.
void TImportDialog::HandleKind(RTMessage msg) {
  if (filling_ || !IsChange(msg)) return;
  if (const auto kind = KindNamed(Choice(HWindow, kImportKind)))
    ShowSettings(GuessSettings(firstRows_, separator_, *kind));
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
  if (!kind || !header) return;
  FillColumnChoices(*kind);
  ShowColumns(GuessColumns(firstRows_, *header, *kind), *kind);
}

void TImportDialog::Tell(const std::string& text, const char* caption, UINT icon) {
  MessageBeep(0);
  BWCCMessageBox(HWindow, text.c_str(), caption, MB_OK | icon);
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
  else if (!dates)
    wrong = "the form of the dates";
  else if (!decimal)
    wrong = "the decimal mark";
  else if (!thousands)
    wrong = "the thousands separator";
  else if (!header)
    wrong = "whether the first row is a header";
  if (wrong.empty()) {
    settings = ImportSettings{*kind, *separator, *header, *dates, {*decimal, *thousands}, {}};
    int* columns[] = {&settings.columns.date, &settings.columns.nav, &settings.columns.type,
                      &settings.columns.dollars, &settings.columns.shares};
    const char* names[] = {"date", "NAV", "type", "dollars", "shares"};
    for (std::size_t i = 0; i < std::size(kColumnControls) && wrong.empty(); ++i) {
      if (!ReadColumn(Choice(HWindow, kColumnControls[i]), *columns[i]))
        wrong = std::string("the column of the ") + names[i];
    }
  }
  if (!wrong.empty()) {
    Tell("Please choose " + wrong + " from the list.", "ERROR:  IMPORT REFUSED",
         MB_ICONEXCLAMATION);
    return false;
  }
  if (settings.kind == ImportKind::NavHistory) {
    settings.columns.type = settings.columns.dollars = settings.columns.shares = kNoColumn;
  }
  const ColumnMap& c = settings.columns;
  const bool transactions = settings.kind == ImportKind::Transactions;
  const char* missing = c.date == kNoColumn                      ? "date"
                        : c.nav == kNoColumn                     ? "NAV"
                        : transactions && c.type == kNoColumn    ? "type"
                        : transactions && c.dollars == kNoColumn ? "dollars"
                                                                 : nullptr;
  if (missing != nullptr) {
    Tell(std::string("Please choose the column that holds the ") + missing + ".",
         "ERROR:  IMPORT REFUSED", MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

void TImportDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  ImportRequest request{csvPath_, fundPath_, {}};
  if (!ReadSettings(request.settings)) return;

  // A large import shows the hourglass and its progress while it runs.
  HCURSOR previous = nullptr;
  bool waiting = false;
  const ImportOutcome outcome = RunImport(request, [&](const std::string& line) {
    if (!waiting) previous = SetCursor(LoadCursor(0, IDC_WAIT));
    waiting = true;
    SetDlgItemText(HWindow, kImportStatus, line.c_str());
    UpdateWindow(GetDlgItem(HWindow, kImportStatus));
  });
  if (waiting) SetCursor(previous);

  if (!outcome.stored) {
    SetDlgItemText(HWindow, kImportStatus, "Nothing was imported.");
    Tell(outcome.message, outcome.writeFailed ? "ERROR:  WRITE FAILED" : "ERROR:  IMPORT REFUSED",
         outcome.writeFailed ? MB_ICONHAND : MB_ICONEXCLAMATION);
    return;
  }
  const std::string done = "Done: " + std::to_string(outcome.counts.added) + " added, " +
                           std::to_string(outcome.counts.skipped) + " skipped.";
  SetDlgItemText(HWindow, kImportStatus, done.c_str());
  Tell(outcome.message, "Import Done", MB_ICONASTERISK);
  TDialog::Ok(msg);
}
