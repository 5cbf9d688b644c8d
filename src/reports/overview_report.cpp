#include "reports/overview_report.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/holding_value.h"
#include "data/number_text.h"
#include "platform/softc/softc.h"
#include "reports/print_job.h"
#include "reports/printer.h"
#include "reports/report_layout.h"

namespace {

// Title, column header and its underline; the rows start below them.
int DrawOverviewHeader(HDC printer) {
  DrawLine(printer, kOverviewTitleX, kTitleY, kOverviewTitle);
  DrawLine(printer, 1, kColumnHeaderY, kOverviewColumns);
  DrawLine(printer, 1, kColumnHeaderY, kUnderline);
  return kFirstRowY;
}

// The row of the fund whose master record is current; key is its index key.
std::string CurrentFundRow(const char* key) {
  char nav[32] = {};
  char shares[32] = {};
  char trend[32] = {};
  SCDDRGET(MasterDbf, MasterRecNo);
  SCDDFGETS(MasterDbf, kMasterNav, nav);
  SCDDFGETS(MasterDbf, kMasterShares, shares);
  SCDDFGETS(MasterDbf, kMasterTrend, trend);
  const std::string valueText =
      HoldingValueText(std::strtod(nav, nullptr), std::strtod(shares, nullptr));
  return OverviewRowText(key, nav, trend, shares, valueText);
}

// Every active fund's row in master index order; false when the index is
// damaged (the report would print a part of the books as the whole).
bool CollectFundRows(std::vector<std::string>* rows) {
  return WalkIndexKeys(MasterDbf, MasterNtx, MasterRecNo,
                       [&](const char* key) { rows->push_back(CurrentFundRow(key)); });
}

// The rows, a page header on each page.
void PrintFundRows(HDC printer, int pageHeight, const std::vector<std::string>& rows) {
  if (rows.empty()) return;  // no funds: an empty page
  int y = DrawOverviewHeader(printer);
  for (const std::string& row : rows) {
    DrawLine(printer, 1, y, row);
    y += kLineStep;
    if (y > pageHeight - kBottomMargin) {
      NextPage(printer);
      y = DrawOverviewHeader(printer);
    }
  }
}

}  // namespace

void PrintFundOverview(TWindowsObject* mainWindow) {
  std::vector<std::string> rows;
  if (!CollectFundRows(&rows)) {
    ShowFileTrouble(mainWindow->HWindow, DamagedFile(kMasterIndex));
    return;
  }
  HDC printer = OpenReportPrinter(mainWindow, kOverviewDocument);
  if (printer == nullptr) return;
  const int pageHeight = GetDeviceCaps(printer, VERTRES);
  HWND owner = mainWindow->HWindow;
  if (StartPrintJob(owner, printer, kOverviewDocument)) {
    PrintFundRows(printer, pageHeight, rows);
    EndPrintJob(owner, printer);
  }
  DeleteDC(printer);
}
