#include "app/main_window.h"

#include <cstdint>

#include "analysis/chart_dialog.h"
#include "analysis/performance_dialog.h"
#include "analysis/performance_report.h"
#include "app/about_dialog.h"
#include "books/check_books_command.h"
#include "exchange/exchange_commands.h"
#include "funds/fund_list_dialog.h"
#include "funds/new_fund_dialog.h"
#include "gains/gains_dialog.h"
#include "gains/gains_report.h"
#include "history/edit_menu.h"
#include "history/history_dialog.h"
#include "history/restore_dialog.h"
#include "registry/file_open.h"
#include "reports/overview_report.h"
#include "reports/registry_report.h"

int CentredOrigin(int clientExtent, int pictureExtent) {
  const auto room = static_cast<std::int16_t>(clientExtent - pictureExtent);
  return static_cast<std::int16_t>(room / 2);
}

TMainWindow::TMainWindow(TWindowsObject* parent, LPCSTR title) : TWindow(parent, title) {
  AssignMenu("TLVX");
  BindCommand(CM_FILEOPEN, &TMainWindow::CmFileOpen);
  BindCommand(CM_FILENEW, &TMainWindow::CmFileNew);
  BindCommand(CM_SUMMARIES, &TMainWindow::CmSummaries);
  BindCommand(CM_EXIT, &TMainWindow::CmExit);
  BindCommand(CM_OVERVIEW, &TMainWindow::CmOverview);
  BindCommand(CM_REGISTRY, &TMainWindow::CmRegistry);
  BindCommand(CM_HELP, &TMainWindow::CmHelp);
  BindCommand(CM_ABOUT, &TMainWindow::CmAbout);
  BindCommand(CM_PERFORMANCE, &TMainWindow::CmPerformance);
  BindCommand(CM_CHART, &TMainWindow::CmChart);
  BindCommand(CM_PERFORMANCEREPORT, &TMainWindow::CmPerformanceReport);
  BindCommand(CM_GAINS, &TMainWindow::CmGains);
  BindCommand(CM_GAINSREPORT, &TMainWindow::CmGainsReport);
  BindCommand(CM_IMPORT, &TMainWindow::CmImport);
  BindCommand(CM_EXPORT, &TMainWindow::CmExport);
  BindCommand(CM_CHECKBOOKS, &TMainWindow::CmCheckBooks);
  BindCommand(CM_RESTORE, &TMainWindow::CmRestore);
  BindCommand(CM_UNDO, &TMainWindow::CmUndo);
  BindCommand(CM_REDO, &TMainWindow::CmRedo);
  BindCommand(CM_HISTORY, &TMainWindow::CmHistory);
}

void TMainWindow::SetupWindow() {
  TWindow::SetupWindow();
  history::ShowEditItems(HWindow);
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::GetWindowClass(WNDCLASS& windowClass) {
  TWindow::GetWindowClass(windowClass);
  windowClass.hbrBackground = CreateSolidBrush(RGB(0, 255, 255));
  windowClass.hIcon = LoadIcon(windowClass.hInstance, "KDX");
}

LPCSTR TMainWindow::GetClassName() {
  return "MainWindow";
}

// The picture is centred in this window's own client area, also while one
// of its dialogs is the active window and the main window is repainted
// beneath it.
void TMainWindow::Paint(HDC paintDC, PAINTSTRUCT&) {
  RECT client{0, 0, 0, 0};
  GetClientRect(HWindow, &client);
  const int x = CentredOrigin(client.right, kMainPictureWidth);
  const int y = CentredOrigin(client.bottom, kMainPictureHeight);

  HBITMAP picture = LoadBitmap(GetApplicationObject()->hInstance, "KDXBMP");
  HDC memoryDC = CreateCompatibleDC(paintDC);
  SelectObject(memoryDC, picture);
  BitBlt(paintDC, x, y, kMainPictureWidth, kMainPictureHeight, memoryDC, 0, 0, SRCCOPY);
  DeleteDC(memoryDC);
  DeleteObject(picture);
}

void TMainWindow::CmFileOpen(RTMessage) {
  OpenFundRegistry(this);
  history::ShowEditItems(HWindow);
}

void TMainWindow::CmFileNew(RTMessage) {
  GetApplicationObject()->ExecDialog(new TNewFundDialog(this, "NEWFUND"));
  history::ShowEditItems(HWindow);
}

void TMainWindow::CmSummaries(RTMessage) {
  GetApplicationObject()->ExecDialog(new TFundListDialog(this, "FUNDLIST"));
  history::ShowEditItems(HWindow);
}

void TMainWindow::CmExit(RTMessage) {
  CloseWindow();
}

void TMainWindow::CmOverview(RTMessage) {
  PrintFundOverview(this);
}

void TMainWindow::CmRegistry(RTMessage) {
  PrintFundRegistry(this);
}

void TMainWindow::CmHelp(RTMessage) {
  WinHelp(HWindow, "tlvx.hlp", HELP_INDEX, 0);
}

void TMainWindow::CmAbout(RTMessage) {
  GetApplicationObject()->ExecDialog(new TAboutDialog(this, "ABOUTDLG"));
}

void TMainWindow::CmPerformance(RTMessage) {
  GetApplicationObject()->ExecDialog(new TPerformanceDialog(this, "PERFDLG"));
}

void TMainWindow::CmChart(RTMessage) {
  GetApplicationObject()->ExecDialog(new TChartDialog(this, "CHARTDLG"));
}

void TMainWindow::CmPerformanceReport(RTMessage) {
  PrintPerformance(this);
}

void TMainWindow::CmGains(RTMessage) {
  GetApplicationObject()->ExecDialog(new TGainsDialog(this, "GAINSDLG"));
}

void TMainWindow::CmGainsReport(RTMessage) {
  PrintGains(this);
}

void TMainWindow::CmImport(RTMessage) {
  ImportIntoFund(this);
  history::ShowEditItems(HWindow);
}

void TMainWindow::CmExport(RTMessage) {
  ExportFromMenu(this);
}

void TMainWindow::CmCheckBooks(RTMessage) {
  CheckBooksFromMenu(this);
  history::ShowEditItems(HWindow);
}

void TMainWindow::CmRestore(RTMessage) {
  GetApplicationObject()->ExecDialog(new TRestoreDialog(this, "RESTORE"));
  history::ShowEditItems(HWindow);
}

void TMainWindow::CmUndo(RTMessage) {
  history::UndoFromMenu(HWindow);
}

void TMainWindow::CmRedo(RTMessage) {
  history::RedoFromMenu(HWindow);
}

void TMainWindow::CmHistory(RTMessage) {
  GetApplicationObject()->ExecDialog(new THistoryDialog(this, "HISTORY"));
  history::ShowEditItems(HWindow);
}
