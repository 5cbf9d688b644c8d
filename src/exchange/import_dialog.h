#pragma once
// The import dialog (template IMPORT): the first rows of a CSV file as
// read, and how to read it: what it holds, its separator, the form of its
// dates and numbers, a header row or none, which column holds what, and
// what each text of the type column becomes. Each guessed from the whole
// file and changeable; dates that read in two forms are left for the user
// to choose. OK imports the whole file into the fund, or refuses it with
// the row and the reason (the status line saying the same) and stays open.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/date_evidence.h"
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
  void HandleDates(RTMessage msg);
  void HandleDateColumn(RTMessage msg);
  void HandleTypeColumn(RTMessage msg);
  void HandleTypeList(RTMessage msg);
  void HandleTypeAs(RTMessage msg);

  // Reads the first rows again with the separator and shows them with the
  // guesses made from them (the kind too, when none is given).
  void ReadPreview(char separator, std::optional<ImportKind> kind);
  void ShowSettings(const ImportSettings& settings);
  void FillColumnChoices(ImportKind kind);
  void ShowColumns(const ColumnMap& columns, ImportKind kind);
  // The first rows, each data row with its date as read in the chosen form.
  void ShowPreview();
  // The type column's texts, their counts and what each becomes.
  void ShowTypes();
  // The status line: what was read, the text encoding and, when the dates
  // read in more than one form, that the user must choose.
  void ShowStatus();
  // The settings as the controls show them; false (and the user told which
  // control is wrong) when a choice is none of those offered.
  bool ReadSettings(ImportSettings& settings);
  void ShowDates(DateFormat guess);
  // The forms in which the dates of the chosen column read, when more than one does.
  std::vector<DateFormat> AmbiguousDates() const;
  // The forms the dates read in after the file's evidence, and what chose one.
  DateForms DatesOfFile() const;
  ImportSettings GuessFor(ImportKind kind) const;
  std::string DatesAskedAbout(const std::vector<DateFormat>& forms) const;
  std::string DatesExample(const std::vector<DateFormat>& forms) const;
  const platform::CsvRow* TableRow() const;
  void Tell(const std::string& text, const char* caption, UINT icon);
  void Refuse(const std::string& text, const char* caption, UINT icon);

  std::string fundPath_, csvPath_;
  platform::CsvReadResult read_;  // the whole file
  std::size_t firstRow_ = 0;      // where its table begins
  std::vector<std::string> typeTexts_;
  // What all rows of each text become, or nothing when they differ.
  std::vector<std::optional<TypeChoice>> typeBecomes_;
  std::map<std::string, TypeChoice> types_;  // the type texts the user chose for
  // The columns whose own numbers differ from the file's form guessed
  // (guessedNumbers_): kept while the user keeps that form.
  std::map<int, NumberFormat> columnNumbers_;
  NumberFormat guessedNumbers_;
  int kindColumn_ = kNoColumn;  // the rows' kind beside their type, as guessed
  char separator_ = ',';
  bool filling_ = false;  // the dialog is setting its own controls
};
