#include "reports/overview_report.h"

#include <cstdlib>
#include <string>

#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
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
  const double value = std::strtod(nav, nullptr) * std::strtod(shares, nullptr);
  const std::string valueText = ShownNumber(value, 10, 2);
  return OverviewRowText(key, nav, trend, shares, valueText);
}

// Every fund in master index order, a page header on each page.
void PrintFundRows(HDC printer, int pageHeight) {
  char key[128] = {};
  MasterRecNo = 0;
  SCDCKTOP(MasterNtx, key, &MasterRecNo);
  if (MasterRecNo == 0) return;  // no funds: an empty page
  int y = DrawOverviewHeader(printer);
  do {
    DrawLine(printer, 1, y, CurrentFundRow(key));
    y += kLineStep;
    if (y > pageHeight - kBottomMargin) {
      NextPage(printer);
      y = DrawOverviewHeader(printer);
    }
  } while (SCDCKNEXT(MasterNtx, key, &MasterRecNo) == SC_SUCCESS);
}

}  // namespace

void PrintFundOverview(TWindowsObject* mainWindow) {
  HDC printer = OpenDefaultPrinter();
  if (printer == nullptr) return;
  const int pageHeight = GetDeviceCaps(printer, VERTRES);
  HWND owner = mainWindow->HWindow;
  if (ConfirmPrinting(owner) && StartPrintJob(owner, printer, kOverviewDocument)) {
    PrintFundRows(printer, pageHeight);
    EndPrintJob(owner, printer);
  }
  DeleteDC(printer);
}
