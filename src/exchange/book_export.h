#pragma once
// The books as CSV files in a new or empty folder: funds.csv (the fund
// summary, with each fund's full name and ticker), and for each fund NAME
// its registry (NAME-registry.csv) and its NAV history (NAME-navs.csv).
// RFC 4180 text, UTF-8, ISO dates, numbers as the records keep them with a
// decimal point (or, in the semicolon form, a decimal comma), a header row
// each. Imported again into a fund of the same
// name, the registry and the NAV history give the same books, and the
// summary beside them gives the fund its full name and ticker again. For
// every year with a sale, gains-YYYY.csv: the year's realized gains as tlvx
// --gains writes them, by WIN.INI's basis method.
//
// Nothing is written over: a folder that holds anything is refused, and the
// files are the export's own names only. An export that cannot be finished
// takes back what it wrote.

#include <optional>
#include <string>
#include <string_view>

// How the files separate their fields and write a number's decimals: commas
// and a decimal point (as most programs read CSV), or semicolons and a
// decimal comma (as a spreadsheet set for a German, French or Dutch locale
// reads it, which takes 1216.322 for 1216322).
enum class ExportForm { CommaPoint, SemicolonComma };
inline constexpr ExportForm kExportForms[] = {ExportForm::CommaPoint, ExportForm::SemicolonComma};

// "Comma, decimal point" or "Semicolon, decimal comma", as the dialog lists them.
const char* ExportFormName(ExportForm form);
std::optional<ExportForm> ExportFormNamed(std::string_view name);

struct ExportOutcome {
  bool done = false;
  std::string message;  // what the user is told, either way
};

// folder: absolute, or relative to the books folder. The message says the
// form the files are written in.
ExportOutcome ExportBooks(const std::string& folder, ExportForm form = ExportForm::CommaPoint);
