#include "gains/gains_report.h"

#include <array>
#include <memory>
#include <optional>

#include "analysis/report_pages.h"
#include "data/formatting.h"
#include "gains/gains_dialog.h"
#include "gains/gains_ids.h"
#include "gains/gains_table.h"
#include "gains/gains_text.h"
#include "reports/print_job.h"
#include "reports/printer.h"
#include "reports/report_layout.h"

namespace {

constexpr const char* kDocument = "Realized Gains";

std::string Title(const GainsView& view) {
  const std::string by = std::string(" by ") + MethodName(view.method);
  if (view.year) return "Realized Gains of " + std::to_string(*view.year) + by;
  return "Holdings as of " + TodayText() + by;
}

void PrintNotes(ReportPages& pages, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) {
    for (const std::string& line : WrappedLines(note, kPageColumns - 1)) pages.Line(line);
  }
}

void PrintReport(HDC printer, const PortfolioGains& gains, const GainsView& view) {
  ReportPages pages(printer, Title(view));
  if (view.year) {
    pages.BeginSection("Sales of " + std::to_string(*view.year), HeadingText(SaleColumns()));
    for (const SaleRow& row : SaleRows(gains, *view.year)) pages.Line(SaleRowText(row));
  } else {
    pages.BeginSection("Held today, with the gains not yet realized", HeadingText(HeldColumns()));
    for (const HeldRow& row : HeldRows(gains)) pages.Line(HeldRowText(row));
  }
  pages.EndSection();
  pages.Gap();
  PrintNotes(pages, gains.Notes(!view.year));
  pages.Line(kNotATaxDocument);
}

}  // namespace

std::vector<std::string> WrappedLines(const std::string& text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TGainsPrintDialog::TGainsPrintDialog(TWindowsObject* parent, LPCSTR resourceName,
                                     std::vector<int> years, BasisMethod method, GainsView* chosen)
    : TDialog(parent, resourceName), years_(std::move(years)), method_(method), chosen_(chosen) {}

void TGainsPrintDialog::SetupWindow() {
  TDialog::SetupWindow();
  FillViewChoices(HWindow, years_, method_);
}

void TGainsPrintDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  const std::optional<GainsView> view = ChosenView(HWindow, years_);
  if (!view) return;
  *chosen_ = *view;
  TDialog::Ok(msg);
}

void PrintGains(TWindowsObject* mainWindow) {
  HWND owner = mainWindow->HWindow;
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  const std::unique_ptr<AnalysedBooks> books = ReadAnalysedBooks();
  const DefaultMethod method = DefaultBasisMethod();
  std::array<std::optional<PortfolioGains>, 2> gains;
  const std::vector<int> years = GainsByMethod(gains, *books, method.method).SaleYears();
  SetCursor(previous);
  GainsView view;
  if (GetApplicationObject()->ExecDialog(
          new TGainsPrintDialog(mainWindow, "GAINSPRINT", years, method.method, &view)) != IDOK)
    return;
  HDC printer = OpenDefaultPrinter();
  if (printer == nullptr) return;
  if (ConfirmPrinting(owner) && StartPrintJob(owner, printer, kDocument)) {
    PrintReport(printer, GainsByMethod(gains, *books, view.method), view);
    EndPrintJob(owner, printer);
  }
  DeleteDC(printer);
}
