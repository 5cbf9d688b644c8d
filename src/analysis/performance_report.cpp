#include "analysis/performance_report.h"

#include <strings.h>

#include "analysis/analysed_books.h"
#include "analysis/chart_printing.h"
#include "analysis/chart_span.h"
#include "analysis/history_chart.h"
#include "analysis/performance_text.h"
#include "data/formatting.h"
#include "data/fund_choice.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/bwcc/bwcc.h"
#include "reports/print_job.h"
#include "reports/printer.h"

namespace {

constexpr const char* kDocument = "Fund Performance";

// Worded as the registry report words the same refusals.
void ShowRefusal(HWND owner, const std::string& text) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), "ERROR:  INVALID FILE NAME", MB_ICONEXCLAMATION);
}

// The fund of the file name: the one named exactly so, else the first whose
// name differs only in case, as the master record is found.
const PricedFund* FundNamed(const AnalysedBooks& books, const std::string& fileName) {
  for (const PricedFund& f : books.funds) {
    if (f.history->name == fileName) return &f;
  }
  for (const PricedFund& f : books.funds) {
    if (strcasecmp(f.history->name.c_str(), fileName.c_str()) == 0) return &f;
  }
  return nullptr;
}

void PrintTables(ReportPages& pages, const AnalysedBooks& books, int today) {
  const auto holdings = PerformanceRows(books.funds, Period::SinceFirst, today);
  pages.BeginSection("Holdings today", HeadingText(PrintedHoldingColumns()));
  for (const PerformanceRow& row : holdings) pages.Line(PrintedHoldingRowText(row));
  pages.EndSection();
  for (Period period : kPeriods) {
    pages.Gap();
    const auto rows =
        period == Period::SinceFirst ? holdings : PerformanceRows(books.funds, period, today);
    pages.BeginSection(PeriodName(period), HeadingText(PrintedPeriodColumns()));
    for (const PerformanceRow& row : rows) pages.Line(PrintedPeriodRowText(row));
    pages.EndSection();
  }
  pages.Gap();
  pages.Line(kPeriodMarkNote);
  if (const std::string note = books.ReadingNote(); !note.empty()) pages.Line(note);
  if (const std::string note = books.LaterNote(); !note.empty()) pages.Line(note);
}

void PrintReport(HDC printer, const AnalysedBooks& books, const PricedFund& fund) {
  const int today = TodayNumber();
  ReportPages pages(printer, "Performance of the Portfolio as of " + TodayText());
  PrintTables(pages, books, today);
  const HistoryChart chart = FundChart(fund);
  const std::string& details = fund.history->details;
  pages.NewPage("History of Fund " + fund.history->name + (details.empty() ? "" : " " + details));
  // The holding period, as the chart dialog shows it first.
  const auto days = DaysShown(chart, kDefaultChartSpan);
  PrintChartPanels(printer, pages, chart, days ? days->first : 0, days ? days->second : 0);
  if (!chart.note.empty()) pages.Line(chart.note);
  if (const std::string note = books.LaterNote(*fund.history); !note.empty()) pages.Line(note);
}

}  // namespace

void PrintPerformance(TWindowsObject* mainWindow) {
  if (!ChooseFundFile(mainWindow)) return;
  HWND owner = mainWindow->HWindow;
  const std::string fileName = FileNameOf(CurrentFundFile);
  const std::unique_ptr<AnalysedBooks> books = ReadAnalysedBooks();
  const PricedFund* fund = FundNamed(*books, fileName);
  // Without its master record or its files the fund's history would be
  // drawn from nothing: say so and print nothing.
  if (fund == nullptr) {
    ShowRefusal(owner, "No master record carries the fund " + fileName + ".");
    return;
  }
  if (!fund->history->readable) {
    ShowRefusal(owner, "Unable to open the files of fund " + CurrentFundFile + ".");
    return;
  }
  HDC printer = OpenReportPrinter(mainWindow, kDocument);
  if (printer == nullptr) return;
  if (StartPrintJob(owner, printer, kDocument)) {
    PrintReport(printer, *books, *fund);
    EndPrintJob(owner, printer);
  }
  DeleteDC(printer);
}
