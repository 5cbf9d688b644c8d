#include "exchange/book_export.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/analysed_books.h"
#include "data/formatting.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/holding_value.h"
#include "data/number_text.h"
#include "exchange/book_walk.h"
#include "exchange/csv_dates.h"
#include "exchange/exported_details.h"
#include "gains/basis_method.h"
#include "gains/gains_command.h"
#include "platform/csv/csv_folder.h"

namespace {

constexpr const char* kSummaryFile = kExportSummaryFile;
constexpr const char* kNothingExported = "\nNothing was exported.";

constexpr const char* kFormNames[] = {"Comma, decimal point", "Semicolon, decimal comma"};

// The separator and decimal mark of a form.
struct Form {
  char separator = ',';
  char decimal = '.';
  explicit Form(ExportForm form)
      : separator(form == ExportForm::SemicolonComma ? ';' : ','),
        decimal(form == ExportForm::SemicolonComma ? ',' : '.') {}
  // A number's field as the form writes it: a plain number ("-12.50") with
  // its decimal mark; any other text (n/a) as it is.
  std::string Number(std::string text) const {
    if (IsNumber(text))
      for (char& c : text)
        if (c == '.') c = decimal;
    return text;
  }
  // The same for a text read into a room of the caller's (StoredTextIn),
  // changed there.
  std::string_view Number(std::string_view text, char* room) const {
    if (IsNumber(text)) {
      char* at = room + (text.data() - room);
      for (std::size_t i = 0; i < text.size(); ++i)
        if (at[i] == '.') at[i] = decimal;
    }
    return text;
  }

 private:
  bool IsNumber(std::string_view text) const {
    return decimal != '.' && !text.empty() &&
           text.find_first_not_of("-+0123456789. ") == std::string_view::npos;
  }
};

struct FundRecord {
  std::string fileName;  // "!abc.dbf"
  std::string nav, trend, shares;
  double navValue = 0, sharesValue = 0;
};

std::vector<FundRecord> ReadFunds() {
  std::vector<FundRecord> funds;
  WalkActiveRecords(MasterDbf, MasterNtx, [&funds] {
    FundRecord fund;
    fund.fileName = FirstWord(StoredText(MasterDbf, kMasterName));
    fund.nav = StoredText(MasterDbf, kMasterNav);
    fund.trend = StoredText(MasterDbf, kMasterTrend);
    fund.shares = StoredText(MasterDbf, kMasterShares);
    SCDDFGET(MasterDbf, kMasterNav, &fund.navValue);
    SCDDFGET(MasterDbf, kMasterShares, &fund.sharesValue);
    funds.push_back(fund);
  });
  return funds;
}

// A fund file of the books folder: "!NAME.dbf", nothing that reaches into
// another folder.
bool IsFundFileName(const std::string& name) {
  return name.size() > 5 && name.front() == '!' && name.substr(name.size() - 4) == ".dbf" &&
         name.find_first_of("/\\") == std::string::npos;
}

// The fund's name for its export files: no control characters, no leading
// point, and no two alike even where letter case is not told apart.
std::string ExportName(const std::string& fileName, std::set<std::string>& taken) {
  std::string name = StemOf(fileName).substr(1);
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '_';
  }
  // insert(0, 1, c), not insert(0, "_"): GCC 12 warns falsely (-Wrestrict) on that at -O3.
  if (name.empty() || name.front() == '.') name.insert(0, 1, '_');
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::string unique = name;
  for (int n = 2; !taken.insert(lower(unique)).second; ++n) unique = name + "-" + std::to_string(n);
  return unique;
}

// The files' rows as the CSV text they are written as: one string a file,
// not a string a field, for a registry of a lifetime's rows. A row is
// appended with its table's record current.
std::string RegistryHeader(const Form& form) {
  std::string text;
  platform::AppendCsvLine(text, {"Date", "Type", "Dollars", "NAV", "Shares"}, form.separator);
  return text;
}

// The rooms of one row's fields, read in place.
struct RowRooms {
  char date[kStoredTextRoom], action[kStoredTextRoom], dollars[kStoredTextRoom],
      nav[kStoredTextRoom], shares[kStoredTextRoom];
  char iso[10];
};

void AppendRegistryRow(std::string& text, const Form& form) {
  RowRooms r;
  platform::AppendCsvLine(text,
                          {IsoFromStored(StoredTextIn(FundDbf, kTransDate, r.date), r.iso),
                           StoredTextIn(FundDbf, kTransAction, r.action),
                           form.Number(StoredTextIn(FundDbf, kTransDollars, r.dollars), r.dollars),
                           form.Number(StoredTextIn(FundDbf, kTransNav, r.nav), r.nav),
                           form.Number(StoredTextIn(FundDbf, kTransShares, r.shares), r.shares)},
                          form.separator);
}

std::string HistoryHeader(const Form& form) {
  std::string text;
  platform::AppendCsvLine(text, {"Date", "NAV"}, form.separator);
  return text;
}

void AppendHistoryRow(std::string& text, const Form& form) {
  RowRooms r;
  platform::AppendCsvLine(text,
                          {IsoFromStored(StoredTextIn(NavDbf, kNavDate, r.date), r.iso),
                           form.Number(StoredTextIn(NavDbf, kNavValue, r.nav), r.nav)},
                          form.separator);
}

// A fund's registry and NAV history as CSV text.
struct FundTexts {
  std::string registry, history;
};

// The fund's texts by its own walk of its files, whose pairs are open.
FundTexts WalkedTexts(const Form& form) {
  FundTexts texts{RegistryHeader(form), HistoryHeader(form)};
  WalkActiveRecords(FundDbf, FundNtx, [&] { AppendRegistryRow(texts.registry, form); });
  WalkActiveRecords(NavDbf, NavNtx, [&] { AppendHistoryRow(texts.history, form); });
  return texts;
}

// The books read once for all the export writes: the analysed books, of
// which the gains are made, and the texts of every fund made from the same
// walk of its files, by its place among the master records.
struct BooksRead {
  std::unique_ptr<AnalysedBooks> analysed;
  std::vector<FundTexts> texts;

  // The texts of the fund at the place, when that walk read its files
  // whole; nullptr when the fund's own walk has to make them.
  FundTexts* TextsOf(std::size_t place, const std::string& fileName) {
    if (!analysed || place >= analysed->history.funds.size() || place >= texts.size())
      return nullptr;
    const FundHistory& fund = analysed->history.funds[place];
    return fund.readable && fund.name == fileName ? &texts[place] : nullptr;
  }
};

BooksRead ReadBooksOnce(const Form& form, std::size_t funds) {
  BooksRead read;
  read.texts.assign(funds, FundTexts{RegistryHeader(form), HistoryHeader(form)});
  RecordSightings sightings;
  sightings.transaction = [&read, &form](std::size_t place) {
    if (place < read.texts.size()) AppendRegistryRow(read.texts[place].registry, form);
  };
  sightings.nav = [&read, &form](std::size_t place) {
    if (place < read.texts.size()) AppendHistoryRow(read.texts[place].history, form);
  };
  read.analysed = ReadAnalysedBooks(sightings);
  return read;
}

std::string FolderProblem(const std::string& folder, const platform::CsvFolderResult& result) {
  switch (result.problem) {
    case platform::CsvFolderProblem::NotEmpty:
      return "The folder " + folder +
             " is not empty.\nThe books are exported only into a new or empty folder, so that "
             "nothing in it is written over.";
    case platform::CsvFolderProblem::NotAFolder:
      return folder + " is not a folder.";
    case platform::CsvFolderProblem::CannotCreate:
      return "The folder " + folder + " cannot be made: " + result.systemError + ".";
    case platform::CsvFolderProblem::Exists:
      return "A file of the export turned up in " + folder + " while it was written.";
    default:
      return "The export into " + folder + " could not be written: " + result.systemError + ".";
  }
}

// What the export writes (each file's name and its CSV rows), or why it
// cannot: all of it is read before the first file is written.
using ExportFile = platform::CsvFileText;

// The rows as CSV text, the fields of the columns given (from 0) as
// numbers, the header row aside.
std::string CsvText(const platform::CsvRows& rows, const Form& form,
                    std::initializer_list<std::size_t> numbers) {
  std::string text;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r == 0 || form.decimal == '.') {
      text += platform::CsvLine(rows[r], form.separator);
      continue;
    }
    std::vector<std::string> row = rows[r];
    for (std::size_t column : numbers)
      if (column < row.size()) row[column] = form.Number(std::move(row[column]));
    text += platform::CsvLine(row, form.separator);
  }
  return text;
}

std::string CollectFiles(std::vector<ExportFile>& files, const Form& form,
                         const std::vector<FundRecord>& funds, BooksRead& read) {
  platform::CsvRows summary{{"Fund", "File", "NAV", "Trend", "Shares", "Value", "Name", "Ticker"}};
  std::set<std::string> taken{"funds"};
  const std::map<std::string, FundDetails> details = ReadAllFundDetails();
  for (std::size_t place = 0; place < funds.size(); ++place) {
    const FundRecord& fund = funds[place];
    if (!IsFundFileName(fund.fileName))
      return "The master record \"" + fund.fileName +
             "\" names no fund file of the books folder.\nCheck Books finds and mends such "
             "records.";
    const std::string stem = StemOf(fund.fileName);
    FundTexts texts;
    if (FundTexts* seen = read.TextsOf(place, fund.fileName)) {
      texts = std::move(*seen);
    } else {
      // Files the shared walk could not read whole are read as they are.
      if (!OpenFundPair(fund.fileName) || !OpenNavPair(stem)) {
        CloseFundPair();
        return "Unable to open the files of fund " + fund.fileName + ".";
      }
      texts = WalkedTexts(form);
      CloseNavPair();
      CloseFundPair();
    }
    const std::string name = ExportName(fund.fileName, taken);
    files.push_back({name + "-registry.csv", std::move(texts.registry)});
    files.push_back({name + "-navs.csv", std::move(texts.history)});
    // The fund's full name and ticker, as its details keep them; empty for
    // a fund without details.
    const auto described = details.find(DetailsNameOf(fund.fileName));
    const FundDetails named = described == details.end() ? FundDetails{} : described->second;
    summary.push_back({stem.substr(1), fund.fileName, fund.nav, fund.trend, fund.shares,
                       HoldingValueText(fund.navValue, fund.sharesValue), named.title,
                       named.ticker});
  }
  // NAV, Shares and Value are numbers.
  files.insert(files.begin(), {kSummaryFile, CsvText(summary, form, {2, 4, 5})});
  return {};
}

// "\nThe realized gains by average cost: gains-2025.csv, gains-2026.csv.";
// "" for books without a sale.
std::string GainsFilesText(const GainsExport& gains) {
  if (gains.files.empty()) return "";
  std::string text = std::string("\nThe realized gains by ") +
                     (gains.method == BasisMethod::Fifo ? "FIFO" : "average cost") + ": ";
  for (std::size_t i = 0; i < gains.files.size(); ++i) {
    text += (i > 0 ? ", " : "") + gains.files[i].name;
  }
  return text + ".";
}

std::string FormText(ExportForm form) {
  return form == ExportForm::SemicolonComma
             ? "\nThe fields are separated by semicolons, and numbers have a decimal comma."
             : "\nThe fields are separated by commas, and numbers have a decimal point.";
}

}  // namespace

const char* ExportFormName(ExportForm form) {
  return kFormNames[form == ExportForm::SemicolonComma ? 1 : 0];
}

std::optional<ExportForm> ExportFormNamed(std::string_view name) {
  for (ExportForm form : kExportForms)
    if (name == ExportFormName(form)) return form;
  return std::nullopt;
}

ExportOutcome ExportBooks(const std::string& folder, ExportForm exportForm) {
  const Form form(exportForm);
  ExportOutcome outcome;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  const std::string shown = error ? folder : absolute.lexically_normal().string();

  // The books are read once, for the funds' files and the gains alike,
  // unless a master record names no fund file, which refuses the export.
  const std::vector<FundRecord> funds = ReadFunds();
  const bool named = std::all_of(funds.begin(), funds.end(),
                                 [](const FundRecord& f) { return IsFundFileName(f.fileName); });
  BooksRead read = named ? ReadBooksOnce(form, funds.size()) : BooksRead{};
  std::vector<ExportFile> files;
  if (const std::string refusal = CollectFiles(files, form, funds, read); !refusal.empty()) {
    outcome.message = refusal + kNothingExported;
    return outcome;
  }
  read.texts.clear();
  if (!read.analysed) read.analysed = ReadAnalysedBooks();
  // The gains of every year with a sale, as the dialog shows them by the
  // method of WIN.INI.
  const GainsExport gains = GainsForExport(*read.analysed);
  // Shares, proceeds, basis and gain are numbers.
  for (const GainsCsvFile& g : gains.files)
    files.push_back({g.name, CsvText(g.rows, form, {3, 4, 5, 6})});
  platform::CsvFolder target;
  if (const auto opened = target.Open(shown); !opened.ok()) {
    outcome.message = FolderProblem(shown, opened) + kNothingExported;
    return outcome;
  }
  if (const auto written = target.WriteTexts(files); !written.ok()) {
    target.Discard();
    outcome.message = FolderProblem(shown, written) + kNothingExported;
    return outcome;
  }
  if (const auto synced = target.Sync(); !synced.ok()) {
    target.Discard();
    outcome.message = FolderProblem(shown, synced) + kNothingExported;
    return outcome;
  }
  outcome.done = true;
  outcome.message = "The books were exported to " + shown + ":\n" + kSummaryFile +
                    ", and the registry and NAV history of " + std::to_string(funds.size()) +
                    (funds.size() == 1 ? " fund." : " funds.") + GainsFilesText(gains) +
                    FormText(exportForm);
  return outcome;
}
