#include "exchange/exported_details.h"

#include <filesystem>
#include <vector>

#include "data/fund_files.h"
#include "data/fund_name_cleaning.h"
#include "platform/csv/csv_file.h"

std::optional<FundDetails> ExportedDetails(const std::string& csvPath,
                                           const std::string& fundFile) {
  const std::filesystem::path summary =
      std::filesystem::path(csvPath).parent_path() / kExportSummaryFile;
  std::error_code error;
  if (!std::filesystem::is_regular_file(summary, error)) return std::nullopt;
  // Written with commas, or with semicolons (and decimal commas).
  platform::CsvReadResult read = platform::ReadCsvFile(summary.string(), ',');
  if (read.problem != platform::CsvProblem::None || read.rows.empty() ||
      read.rows.front().fields.size() == 1)
    read = platform::ReadCsvFile(summary.string(), ';');
  if (read.problem != platform::CsvProblem::None || read.rows.empty()) return std::nullopt;
  // The columns by their heads, as the export names them.
  const std::vector<std::string>& heads = read.rows.front().fields;
  auto column = [&heads](const char* head) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < heads.size(); ++i) {
      if (heads[i] == head) return i;
    }
    return std::nullopt;
  };
  const auto file = column("File"), name = column("Name"), ticker = column("Ticker");
  if (!file || !name || !ticker) return std::nullopt;
  const std::string wanted = FileNameOf(fundFile);
  for (std::size_t r = 1; r < read.rows.size(); ++r) {
    const std::vector<std::string>& f = read.rows[r].fields;
    if (f.size() <= std::max({*file, *name, *ticker}) || f[*file] != wanted) continue;
    const FundDetails details{FieldText(CleanFullName(f[*name]), kDetailsTitleWidth),
                              FieldText(CleanFullName(f[*ticker]), kDetailsTickerWidth)};
    if (DetailsText(wanted, details).empty()) return std::nullopt;
    return details;
  }
  return std::nullopt;
}
