#include <cstring>

#include "data/file_open_ids.h"
#include "data/fund_choice.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "exchange/exchange_commands.h"
#include "exchange/fund_import.h"
#include "exchange/import_dialog.h"
#include "platform/bwcc/bwcc.h"

namespace {

constexpr const char* kCsvPattern = "*.csv";
// The two file dialogs: first the fund the rows go into, then the file.
constexpr const char* kFundTitle = "Import: Choose the Fund to Import Into";
constexpr const char* kCsvTitle = "Import: Choose the CSV File";
constexpr int kPathRoom = 4096;

void Refuse(TWindowsObject* mainWindow, const std::string& text, const char* caption) {
  MessageBeep(0);
  BWCCMessageBox(mainWindow->HWindow, text.c_str(), caption, MB_ICONEXCLAMATION);
}

// A file that cannot be read at all is refused before the preview.
bool IsUnreadable(platform::CsvProblem problem) {
  return problem == platform::CsvProblem::CannotOpen || problem == platform::CsvProblem::NotAFile ||
         problem == platform::CsvProblem::TooLarge || problem == platform::CsvProblem::ReadFailed;
}

}  // namespace

void ImportIntoFund(TWindowsObject* mainWindow) {
  if (!ChooseFundFile(mainWindow, kFundTitle)) return;
  const std::string fundPath = CurrentFundFile;
  const std::string fund = FileNameOf(fundPath);
  if (!FindMasterRecord(fund)) {
    Refuse(mainWindow, "No master record carries the fund " + fund + ".",
           "ERROR:  INVALID FILE NAME");
    return;
  }

  char path[kPathRoom];
  std::strcpy(path, kCsvPattern);
  auto* dialog = new TFileDialog(mainWindow, kFileOpenTemplate, path, kPathRoom);
  dialog->Title = kCsvTitle;
  dialog->FilterName = "CSV files";
  GetApplicationObject()->ExecDialog(dialog);
  path[kPathRoom - 1] = '\0';
  if (std::strcmp(path, kCsvPattern) == 0) return;

  const platform::CsvReadResult first = platform::ReadCsvFile(path, ',', 1);
  if (IsUnreadable(first.problem)) {
    Refuse(mainWindow, CsvProblemText(FileNameOf(path), first), "ERROR:  IMPORT REFUSED");
    return;
  }
  GetApplicationObject()->ExecDialog(new TImportDialog(mainWindow, "IMPORT", fundPath, path));
}
