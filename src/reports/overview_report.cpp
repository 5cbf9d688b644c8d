#include "reports/overview_report.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/formatting.h"
#include "data/fund_details.h"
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

// A fund's row, and under it the fund's full name and ticker when its
// details say more than its file name.
struct FundRow {
  std::string row;
  std::string details;
};

// Every active fund's row in master index order; false when the index is
// damaged (the report would print a part of the books as the whole).
bool CollectFundRows(std::vector<FundRow>* rows) {
  const std::map<std::string, FundDetails> details = ReadAllFundDetails();
  return WalkIndexKeys(MasterDbf, MasterNtx, MasterRecNo, [&](const char* key) {
    // The key is the fund's file name, blank-padded to the key's width.
    const std::string fund = FirstWord(key);
    const auto found = details.find(DetailsNameOf(fund));
    rows->push_back({CurrentFundRow(key),
                     found == details.end() ? std::string() : DetailsText(fund, found->second)});
  });
}

// Under the fund's name in the row.
constexpr int kDetailsIndent = 6;

// The rows, a page header on each page; a fund's name line stays on the
// page of its row.
void PrintFundRows(HDC printer, int pageHeight, const std::vector<FundRow>& rows) {
  if (rows.empty()) return;  // no funds: an empty page
  const int last = pageHeight - kBottomMargin;
  int y = DrawOverviewHeader(printer);
  for (const FundRow& row : rows) {
    if (!row.details.empty() && y + kLineStep > last && y > kFirstRowY) {
      NextPage(printer);
      y = DrawOverviewHeader(printer);
    }
    DrawLine(printer, 1, y, row.row);
    y += kLineStep;
    if (!row.details.empty()) {
      DrawLine(printer, 1, y, std::string(kDetailsIndent, ' ') + row.details);
      y += kLineStep;
    }
    if (y > last) {
      NextPage(printer);
      y = DrawOverviewHeader(printer);
    }
  }
}

}  // namespace

void PrintFundOverview(TWindowsObject* mainWindow) {
  std::vector<FundRow> rows;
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
