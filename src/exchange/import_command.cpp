#include <cstring>
#include <fstream>

#include "data/file_open_ids.h"
#include "data/fund_choice.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "exchange/exchange_commands.h"
#include "exchange/fund_import.h"
#include "exchange/import_dialog.h"
#include "exchange/ofx_dialog.h"
#include "exchange/ofx_text.h"
#include "platform/bwcc/bwcc.h"

namespace {

constexpr const char* kCsvPattern = "*.csv *.ofx *.qfx";
// The two file dialogs: first the fund the rows go into, then the file.
constexpr const char* kFundTitle = "Import: Choose the Fund to Import Into";
constexpr const char* kCsvTitle = "Import: Choose the CSV, OFX or QFX File";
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

bool HasOfxHeader(const char* path) {
  std::ifstream in(path, std::ios::binary);
  char head[1024] = {};
  in.read(head, sizeof head);
  return StartsAsOfx(std::string_view(head, static_cast<std::size_t>(in.gcount())));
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
  dialog->FilterName = "CSV, OFX and QFX files";
  GetApplicationObject()->ExecDialog(dialog);
  path[kPathRoom - 1] = '\0';
  if (std::strcmp(path, kCsvPattern) == 0) return;

  // An OFX or QFX statement is told from CSV by its header, whatever its name.
  if (HasOfxHeader(path)) {
    OfxStatement statement = ReadOfxStatement(path);
    if (!statement.refusal.empty()) {
      Refuse(mainWindow, statement.refusal + "\nNothing was imported.", "ERROR:  IMPORT REFUSED");
      return;
    }
    GetApplicationObject()->ExecDialog(
        new TOfxImportDialog(mainWindow, "OFXIMPORT", fundPath, path, std::move(statement)));
    return;
  }

  const platform::CsvReadResult first = platform::ReadCsvFile(path, ',', 1);
  if (IsUnreadable(first.problem)) {
    Refuse(mainWindow, CsvProblemText(FileNameOf(path), first), "ERROR:  IMPORT REFUSED");
    return;
  }
  GetApplicationObject()->ExecDialog(new TImportDialog(mainWindow, "IMPORT", fundPath, path));
}
