#include "gains/gains_command.h"

#include <memory>

#include "gains/gains_table.h"
#include "gains/gains_text.h"
#include "gains/portfolio_gains.h"
#include "platform/bwcc/bwcc.h"
#include "platform/csv/csv_folder.h"

namespace {

constexpr const char* kCaption = "Realized Gains";

void Tell(const std::string& text, UINT icon) {
  MessageBeep(0);
  BWCCMessageBox(nullptr, text.c_str(), kCaption, MB_OK | icon);
}

std::string CsvText(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const auto& row : rows) text += platform::CsvLine(row);
  return text;
}

}  // namespace

int GainsFromCommandLine(int year, std::optional<BasisMethod> method) {
  const DefaultMethod chosen = DefaultBasisMethod();
  if (!method && !chosen.note.empty()) Tell(chosen.note, MB_ICONEXCLAMATION);
  const std::unique_ptr<AnalysedBooks> books = ReadAnalysedBooks();
  const PortfolioGains gains = WorkOutGains(*books, method.value_or(chosen.method), TodayNumber());
  const std::string text = CsvText(SaleCsvRows(SaleRows(gains, year)));
  if (!WriteStandardOutput(text.c_str(), static_cast<int>(text.size()))) {
    Tell("The rows of the realized gains could not be written to standard output.", MB_ICONHAND);
    return 1;
  }
  // Every note goes to standard error, which keeps standard output the CSV
  // text alone; only a fund shown n/a makes the rows incomplete.
  for (const std::string& note : gains.Notes(false)) Tell(note, MB_ICONEXCLAMATION);
  for (const FundGains& f : gains.funds) {
    if (!f.available()) return 1;
  }
  return 0;
}

GainsExport GainsForExport(const AnalysedBooks& books) {
  GainsExport exported;
  exported.method = DefaultBasisMethod().method;
  const PortfolioGains gains = WorkOutGains(books, exported.method, TodayNumber());
  std::vector<int> years = gains.SaleYears();
  for (auto year = years.rbegin(); year != years.rend(); ++year) {
    exported.files.push_back(
        {"gains-" + std::to_string(*year) + ".csv", SaleCsvRows(SaleRows(gains, *year))});
  }
  return exported;
}
