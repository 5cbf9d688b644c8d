#pragma once
// An import from start to end: the file read whole, every row checked, and
// the rows stored into the fund as one user operation; or a refusal that
// says what is wrong and where, with nothing stored.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "exchange/import_settings.h"
#include "exchange/import_store.h"
#include "platform/csv/csv_file.h"

struct ImportRequest {
  std::string csvPath;
  std::string fundPath;  // the fund's transaction file, as File/Open chose it
  ImportSettings settings;
  // A NAV file's corrections of days the history holds are stored only
  // when the user has said yes to them.
  bool replaceCorrections = false;
};

struct ImportOutcome {
  bool stored = false;       // every row is in the books now (added or there already)
  bool writeFailed = false;  // else refused, with nothing stored
  std::string message;       // what the user is told, either way
  ImportCounts counts;
  // Not stored: the file corrects these days, and the user is to say
  // whether their NAVs are replaced (message asks).
  std::vector<NavCorrection> corrections;
};

// The most rows of data one import takes; a row that names the columns
// comes on top of them.
inline constexpr std::size_t kMostImportRows = 200000;
// What a file read for an import may hold, with its settings' header row.
platform::CsvLimits ImportLimits(const ImportSettings& settings);

// Imports of more rows than this show the hourglass and a progress line.
inline constexpr std::size_t kLargeImportRows = 2000;

// Receives the progress line of a large import.
using ImportProgress = std::function<void(const std::string& line)>;

// "\n  2023-12-29: 21.10 becomes 21.13" for each of the first few
// corrections, for the question that asks the user to allow them.
std::string CorrectionsText(const std::vector<NavCorrection>& corrections);

ImportOutcome RunImport(const ImportRequest& request, const ImportProgress& progress = {});

// Why the file cannot be imported, for a read that found a problem.
std::string CsvProblemText(const std::string& fileName, const platform::CsvReadResult& read);
