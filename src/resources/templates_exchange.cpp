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
  platform::DialogTemplate import = Dialog("IMPORT", "Import", 10, 10, 300, 300);
  import.controls = {
      LeftText(-1, "First rows of the file:", 6, 4, 120, 8),
      Control(kImportPreview, "LISTBOX", "", WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 6,
              14, 288, 74),
      GroupShade(kImportOptionsShade, "", 6, 92, 288, 50),
      LeftText(-1, "Import:", 12, 98, 40, 8),
      Choice(kImportKind, 56, 96, 84),
      LeftText(-1, "Separator:", 152, 98, 44, 8),
      Choice(kImportSeparator, 200, 96, 88),
      LeftText(-1, "Dates:", 12, 112, 40, 8),
      Choice(kImportDates, 56, 110, 84),
      LeftText(-1, "Header row:", 152, 112, 44, 8),
      Choice(kImportHeader, 200, 110, 88),
      LeftText(-1, "Decimal:", 12, 126, 40, 8),
      Choice(kImportDecimal, 56, 124, 84),
      LeftText(-1, "Thousands:", 152, 126, 44, 8),
      Choice(kImportThousands, 200, 124, 88),
      GroupShade(kImportColumnsShade, "Columns", 6, 144, 288, 56),
      LeftText(-1, "Date:", 12, 158, 40, 8),
      Choice(kImportDateColumn, 56, 156, 84),
      LeftText(-1, "NAV:", 152, 158, 44, 8),
      Choice(kImportNavColumn, 200, 156, 88),
      LeftText(-1, "Type:", 12, 172, 40, 8),
      Choice(kImportTypeColumn, 56, 170, 84),
      LeftText(-1, "Dollars:", 152, 172, 44, 8),
      Choice(kImportDollarsColumn, 200, 170, 88),
      LeftText(-1, "Shares:", 12, 186, 40, 8),
      Choice(kImportSharesColumn, 56, 184, 84),
      LeftText(-1, "What each type of the file becomes:", 6, 204, 200, 8),
      Control(kImportTypeList, "LISTBOX", "",
              LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 6, 214, 200, 48),
      LeftText(-1, "Becomes:", 212, 214, 40, 8),
      Choice(kImportTypeAs, 212, 224, 82),
      LeftText(kImportStatus, "", 6, 265, 288, 8),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 84, 276, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 184, 276, 32, 20),
  };
  return import;
}

platform::DialogTemplate OfxImportTemplate() {
  platform::DialogTemplate ofx = Dialog("OFXIMPORT", "Import", 10, 10, 300, 200);
  constexpr DWORD kListStyle = WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
  ofx.controls = {
      LeftText(-1, "The fund's security (ticker | name | account | transactions):", 6, 4, 288, 8),
      Control(kOfxHoldings, "LISTBOX", "", kListStyle | LBS_NOTIFY, 6, 14, 288, 50),
      LeftText(-1, "Its transactions (date, type, dollars, NAV, shares, kind in the file):", 6, 68,
               288, 8),
      Control(kOfxPreview, "LISTBOX", "", kListStyle, 6, 78, 288, 78),
      LeftText(kOfxStatus, "", 6, 160, 288, 8),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 84, 174, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 184, 174, 32, 20),
  };
  return ofx;
}

platform::DialogTemplate ExportTemplate() {
  platform::DialogTemplate exportDialog = Dialog("EXPORT", "Export the Books", 18, 18, 220, 106);
  exportDialog.controls = {
      LeftText(-1, "Write the books as CSV files into the folder:", 10, 8, 200, 8),
      Control(kExportFolder, "EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 20,
              150, 12),
      BorButton(kExportBrowse, "&Browse...", BS_PUSHBUTTON | WS_TABSTOP, 164, 19, 46, 14),
      LeftText(-1, "A new or empty folder; a relative one lies in the books folder.", 10, 36, 200,
               16),
      LeftText(-1, "Separator, decimals:", 10, 56, 76, 8),
      Choice(kExportForm, 90, 54, 120),
      BorButton(IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 74, 32, 20),
      BorButton(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 138, 74, 32, 20),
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
