#include "exchange/fund_import.h"

#include <algorithm>

#include <optional>
#include <utility>

#include "data/fund_details.h"
#include "data/fund_files.h"
#include "exchange/exported_details.h"
#include "exchange/navs_kept_text.h"

namespace {

constexpr const char* kNothingStored = "\nNothing was imported.";

std::string LineText(std::size_t line) {
  return "line " + std::to_string(line);
}

std::string RefusalText(const std::string& fileName, const RowRefusal& refusal) {
  std::string where = fileName + ", row " + std::to_string(refusal.line);
  if (refusal.column > 0) where += ", column " + std::to_string(refusal.column);
  if (!refusal.columnName.empty()) where += " " + refusal.columnName;
  return where + ":\n" + refusal.reason + kNothingStored;
}

// "line 1-3: above the table": runs of lines skipped for one reason, the
// first few of them.
std::string SkippedText(const std::vector<SkippedLine>& skipped) {
  constexpr std::size_t kListed = 8;
  if (skipped.empty()) return {};
  std::string text = "\n" + std::to_string(skipped.size()) +
                     (skipped.size() == 1 ? " line was" : " lines were") + " no rows to import:";
  std::size_t runs = 0;
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    std::size_t j = i;
    while (j + 1 < skipped.size() && skipped[j + 1].reason == skipped[i].reason &&
           skipped[j + 1].line == skipped[j].line + 1)
      ++j;
    if (runs++ == kListed) {
      text += "\n  and more.";
      break;
    }
    text += "\n  line " + std::to_string(skipped[i].line);
    if (j > i) text += "-" + std::to_string(skipped[j].line);
    text += ": " + skipped[i].reason;
    i = j;
  }
  return text;
}

// "12.34" of 1234 cents.
std::string CentsText(long long cents) {
  const std::string digits = std::to_string(cents / 100);
  const long long rest = cents % 100;
  return digits + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

// What the records keep of the file's NAVs other than as written: prices
// in pence as pounds, NAVs beyond cents rounded, shares computed; one line
// each.
std::string NavUnitsText(const CheckedRows& checked) {
  std::string text;
  auto navs = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " NAV" : " NAVs"); };
  if (checked.navsInPence > 0)
    text += "\n" + navs(checked.navsInPence) + " in pence taken as pounds (divided by 100).";
  if (checked.navsRounded > 0)
    text += "\n" + navs(checked.navsRounded) +
            " given beyond cents, kept rounded half up to cents as the NAV field holds them.";
  if (checked.sharesComputed > 0)
    text += "\n" + std::to_string(checked.sharesComputed) +
            (checked.sharesComputed == 1 ? " transaction's" : " transactions'") +
            " shares computed from the dollars over the NAV (the file gives none).";
  return text;
}

std::string SummaryText(const std::string& fileName, const std::string& fund, ImportKind kind,
                        const ImportCounts& counts, const CheckedRows& checked,
                        const std::vector<HistoryNavKept>& navsKept) {
  const std::vector<SkippedLine>& skipped = checked.skipped;
  const std::string into =
      kind == ImportKind::NavHistory ? "the NAV history of " + fund : "the registry of " + fund;
  return "Imported " + fileName + " into " + into + ":\n" + std::to_string(counts.added) +
         " added, " + std::to_string(counts.skipped) + " skipped that were there already." +
         (counts.corrected > 0 ? "\n" + std::to_string(counts.corrected) +
                                     (counts.corrected == 1 ? " NAV" : " NAVs") + " corrected."
                               : "") +
         NavUnitsText(checked) + NavsKeptText(navsKept, [](std::size_t line) { return "line " + std::to_string(line); }) +
         SkippedText(skipped);
}

// Progress lines for a large import, every so many rows.
class ProgressLine {
 public:
  ProgressLine(const ImportProgress& progress, std::size_t rows)
      : progress_(rows > kLargeImportRows && progress ? &progress : nullptr) {}
  void Show(const char* doing, std::size_t done, std::size_t total) const {
    if (progress_ == nullptr) return;
    (*progress_)(std::string(doing) + " row " + std::to_string(done) + " of " +
                 std::to_string(total) + "...");
  }

 private:
  const ImportProgress* progress_;
};

// Whether the rows' dates never rise and the last is before the first.
bool RunsNewestFirst(const std::vector<ImportedTransaction>& rows) {
  if (rows.size() < 2 || !(rows.back().key < rows.front().key)) return false;
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i - 1].key < rows[i].key) return false;
  return true;
}

}  // namespace

std::string CorrectionsText(const std::vector<NavCorrection>& corrections) {
  constexpr std::size_t kListed = 8;
  std::string text;
  for (std::size_t i = 0; i < corrections.size() && i < kListed; ++i) {
    const NavCorrection& c = corrections[i];
    text += "\n  " + IsoFromStored(c.key) + ": " + CentsText(c.oldCents) + " becomes " +
            CentsText(c.newCents);
  }
  if (corrections.size() > kListed) text += "\n  and more.";
  return text;
}

platform::CsvLimits ImportLimits(const ImportSettings& settings) {
  platform::CsvLimits limits;
  limits.maxRows = kMostImportRows + settings.firstRow + (settings.header ? 1 : 0);
  return limits;
}

std::string CsvProblemText(const std::string& fileName, const platform::CsvReadResult& read) {
  const platform::CsvLimits limits;
  const std::string at = LineText(read.line);
  std::string why;
  switch (read.problem) {
    case platform::CsvProblem::None:
      return {};
    case platform::CsvProblem::CannotOpen:
      why = fileName + " cannot be opened: " + read.systemError + ".";
      break;
    case platform::CsvProblem::NotAFile:
      why = fileName + " is no file that can be read (a folder, a device or a pipe).";
      break;
    case platform::CsvProblem::TooLarge:
      why = fileName + " is larger than " + std::to_string(limits.maxFileBytes >> 20) +
            " MB, more than one import takes.";
      break;
    case platform::CsvProblem::ReadFailed:
      why = fileName + " could not be read: " + read.systemError + ".";
      break;
    case platform::CsvProblem::NulByte:
      why = fileName + ", " + at + ": a NUL byte; the file is not text.";
      break;
    case platform::CsvProblem::NotUtf8:
      why = fileName + ", " + at +
            ": a byte that is no character of UTF-8 or Windows-1252 text. Save the file as UTF-8 "
            "text and import it again.";
      break;
    case platform::CsvProblem::LineTooLong:
      why = fileName + ", " + at + ": the line is longer than " +
            std::to_string(limits.maxLineBytes) + " bytes.";
      break;
    case platform::CsvProblem::FieldTooLong:
      why = fileName + ", row at " + at + ": a field is longer than " +
            std::to_string(limits.maxFieldBytes) + " bytes.";
      break;
    case platform::CsvProblem::TooManyFields:
      why = fileName + ", row at " + at + ": more than " + std::to_string(limits.maxFields) +
            " fields.";
      break;
    case platform::CsvProblem::TooManyRows:
      why = fileName + " has more than " + std::to_string(kMostImportRows) +
            " rows of data, more than one import takes (" + at + ").";
      break;
    case platform::CsvProblem::BadQuote:
      why = fileName + ", " + at +
            ": a quote that is never closed, or a quote inside a field that is not quoted.";
      break;
  }
  return why + kNothingStored;
}

ImportOutcome RunImport(const ImportRequest& request, const ImportProgress& progress) {
  ImportOutcome outcome;
  const std::string fileName = FileNameOf(request.csvPath);
  const std::string fund = FileNameOf(request.fundPath);
  const ImportSettings& settings = request.settings;

  // The file's rows are needed only until they are checked: an import of
  // many rows stores them without holding the file's text beside them.
  std::optional<ProgressLine> line;
  CheckedRows checked;
  {
    const platform::CsvReadResult read =
        platform::ReadCsvTable(request.csvPath, settings.separator, ImportLimits(settings));
    if (read.problem != platform::CsvProblem::None) {
      outcome.message = CsvProblemText(fileName, read);
      return outcome;
    }
    const std::size_t rows = read.table.size();
    line.emplace(progress, rows);
    checked = CheckImportRows(read.table, settings,
                              [&](std::size_t done) { line->Show("Checking", done, rows); });
  }
  if (checked.refusal) {
    outcome.message = RefusalText(fileName, *checked.refusal);
    return outcome;
  }
  if (checked.navs.empty() && checked.transactions.empty()) {
    outcome.message =
        fileName + " holds no rows to import." + SkippedText(checked.skipped) + kNothingStored;
    return outcome;
  }

  // A file written newest first is stored oldest first, so that a day's rows
  // stand in the registry in the order they happened, as in a file written
  // oldest first.
  if (RunsNewestFirst(checked.transactions))
    std::reverse(checked.transactions.begin(), checked.transactions.end());

  const StoreProgress stored = [&line](std::size_t done, std::size_t total) {
    line->Show("Storing", done, total);
  };
  // A file of an export gives the fund the full name and ticker its summary
  // beside it names, unless the fund has a name of its own by now.
  std::optional<FundDetails> details;
  if (DetailsText(fund, ReadFundDetails(fund)).empty()) {
    details = ExportedDetails(request.csvPath, fund);
  }
  const StoreResult result =
      settings.kind == ImportKind::NavHistory
          ? StoreNavHistory(request.fundPath, std::move(checked.navs), stored, request.replaceCorrections,
                            details)
          : StoreTransactions(request.fundPath, checked.transactions, stored, details);
  if (!result.refusal.empty()) {
    outcome.message = result.refusal + kNothingStored;
    return outcome;
  }
  if (!result.corrections.empty()) {
    outcome.corrections = result.corrections;
    outcome.message = fileName + " gives " + std::to_string(result.corrections.size()) +
                      (result.corrections.size() == 1 ? " day" : " days") +
                      " of the NAV history another NAV:" + CorrectionsText(result.corrections) +
                      "\nReplace the NAVs of the history with the file's?";
    return outcome;
  }
  if (!result.failedFile.empty()) {
    outcome.writeFailed = true;
    outcome.message = result.failure;
    return outcome;
  }
  outcome.stored = true;
  outcome.counts = result.counts;
  outcome.message =
      SummaryText(fileName, fund, settings.kind, result.counts, checked, result.navsKept);
  return outcome;
}
