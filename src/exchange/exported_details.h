#pragma once
// The full name and ticker an export gave a fund: the row of funds.csv, in
// the folder of the file imported, whose File is the fund's file name.

#include <optional>
#include <string>

#include "data/fund_details.h"

inline constexpr const char* kExportSummaryFile = "funds.csv";

// Nothing when there is no such summary or row, or when the row names the
// fund by nothing more than its file name.
std::optional<FundDetails> ExportedDetails(const std::string& csvPath, const std::string& fundFile);
