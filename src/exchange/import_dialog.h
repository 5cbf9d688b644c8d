#pragma once
// The import dialog (template IMPORT): the first rows of a CSV file as
// read, and how to read it: what it holds, its separator, the form of its
// dates and numbers, a header row or none, and which column holds what.
// Each guessed from the file and changeable. OK imports the whole file
// into the fund, or refuses it with the row and the reason and stays open.

#include <optional>
#include <string>
#include <vector>

#include "exchange/import_settings.h"
#include "platform/csv/csv_file.h"
#include "platform/owl/owl.h"

class TImportDialog : public TDialog {
 public:
  // fundPath: the fund's transaction file; csvPath: the file to import.
  TImportDialog(TWindowsObject* parent, LPCSTR resourceName, std::string fundPath,
                std::string csvPath);
  void SetupWindow() override;
  void Ok(RTMessage msg) override;

 private:
  void HandleKind(RTMessage msg);
  void HandleSeparator(RTMessage msg);
  void HandleHeader(RTMessage msg);

  // Reads the first rows again with the separator and shows them with the
  // guesses made from them (the kind too, when none is given).
  void ReadPreview(char separator, std::optional<ImportKind> kind);
  void ShowSettings(const ImportSettings& settings);
  void FillColumnChoices(ImportKind kind);
  void ShowColumns(const ColumnMap& columns, ImportKind kind);
  // The settings as the controls show them; false (and the user told which
  // control is wrong) when a choice is none of those offered.
  bool ReadSettings(ImportSettings& settings);
  void Tell(const std::string& text, const char* caption, UINT icon);

  std::string fundPath_, csvPath_;
  std::vector<platform::CsvRow> firstRows_;
  char separator_ = ',';
  bool filling_ = false;  // the dialog is setting its own controls
};
