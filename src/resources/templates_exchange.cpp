// The import dialogs (CSV files and investment statements) and the export dialog.

#include "exchange/export_controls.h"
#include "exchange/import_controls.h"
#include "exchange/ofx_controls.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

constexpr DWORD kChoiceStyle = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;

platform::ControlTemplate Choice(int id, int x, int y, int cx) {
  return Control(id, "COMBOBOX", "", kChoiceStyle, x, y, cx, 64);
}

platform::DialogTemplate ImportTemplate() {
  platform::DialogTemplate import = Dialog("IMPORT", "Import", 10, 10, 300, 284);
  import.controls = {
      LeftText(-1, "First rows of the file:", 6, 4, 120, 8),
      Control(kImportPreview, "LISTBOX", "", WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 6,
              14, 288, 66),
      GroupShade(kImportOptionsShade, "", 6, 84, 288, 50),
      LeftText(-1, "Import:", 12, 90, 40, 8),
      Choice(kImportKind, 56, 88, 84),
      LeftText(-1, "Separator:", 152, 90, 44, 8),
      Choice(kImportSeparator, 200, 88, 88),
      LeftText(-1, "Dates:", 12, 104, 40, 8),
      Choice(kImportDates, 56, 102, 84),
      LeftText(-1, "Header row:", 152, 104, 44, 8),
      Choice(kImportHeader, 200, 102, 88),
      LeftText(-1, "Decimal:", 12, 118, 40, 8),
      Choice(kImportDecimal, 56, 116, 84),
      LeftText(-1, "Thousands:", 152, 118, 44, 8),
      Choice(kImportThousands, 200, 116, 88),
      GroupShade(kImportColumnsShade, "Columns", 6, 136, 288, 56),
      LeftText(-1, "Date:", 12, 150, 40, 8),
      Choice(kImportDateColumn, 56, 148, 84),
      LeftText(-1, "NAV:", 152, 150, 44, 8),
      Choice(kImportNavColumn, 200, 148, 88),
      LeftText(-1, "Type:", 12, 164, 40, 8),
      Choice(kImportTypeColumn, 56, 162, 84),
      LeftText(-1, "Dollars:", 152, 164, 44, 8),
      Choice(kImportDollarsColumn, 200, 162, 88),
      LeftText(-1, "Shares:", 12, 178, 40, 8),
      Choice(kImportSharesColumn, 56, 176, 84),
      LeftText(-1, "Types in the file, and what each becomes:", 6, 196, 200, 8),
      Control(kImportTypeList, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 6,
              206, 200, 40),
      LeftText(-1, "Becomes:", 212, 206, 40, 8),
      Choice(kImportTypeAs, 212, 216, 82),
      LeftText(kImportStatus, "", 6, 249, 288, 8),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 84, 260, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 184, 260, 32, 20),
  };
  return import;
}

platform::DialogTemplate OfxImportTemplate() {
  platform::DialogTemplate ofx = Dialog("OFXIMPORT", "Import", 10, 10, 300, 200);
  constexpr DWORD kListStyle = WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
  ofx.controls = {
      LeftText(-1, "The fund's security (ticker | name | account | transactions):", 6, 4, 288, 8),
      Control(kOfxHoldings, "LISTBOX", "", kListStyle | LBS_NOTIFY, 6, 14, 288, 50),
      LeftText(-1, "Its transactions (date, type, dollars, NAV, shares):", 6, 68, 288, 8),
      Control(kOfxPreview, "LISTBOX", "", kListStyle, 6, 78, 288, 78),
      LeftText(kOfxStatus, "", 6, 160, 288, 8),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 84, 174, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 184, 174, 32, 20),
  };
  return ofx;
}

platform::DialogTemplate ExportTemplate() {
  platform::DialogTemplate exportDialog = Dialog("EXPORT", "Export the Books", 18, 18, 220, 96);
  exportDialog.controls = {
      LeftText(-1, "Write the books as CSV files into the folder:", 10, 8, 200, 8),
      Control(kExportFolder, "EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 20,
              150, 12),
      BorButton(kExportBrowse, "&Browse...", BS_PUSHBUTTON | WS_TABSTOP, 164, 19, 46, 14),
      LeftText(-1, "A new or empty folder; a relative one lies in the books folder.", 10, 36, 200,
               16),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 64, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 138, 64, 32, 20),
  };
  return exportDialog;
}

}  // namespace

void AddExchangeTemplates(platform::ResourceSet& set) {
  set.dialogs.push_back(ImportTemplate());
  set.dialogs.push_back(OfxImportTemplate());
  set.dialogs.push_back(ExportTemplate());
}

}  // namespace resources
