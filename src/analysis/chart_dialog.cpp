#include "analysis/chart_dialog.h"

#include <vector>

#include "analysis/analysed_books.h"
#include "analysis/analysis_ids.h"
#include "analysis/day_numbers.h"
#include "analysis/history_chart.h"
#include "platform/win/chart.h"

namespace {

constexpr const char* kPortfolioRow = "Whole portfolio";

struct SpanButton {
  int id;
  ChartSpan span;
};
constexpr SpanButton kSpanButtons[] = {
    {kSpanOneYear, ChartSpan::kOneYear},
    {kSpanThreeYears, ChartSpan::kThreeYears},
    {kSpanFiveYears, ChartSpan::kFiveYears},
    {kSpanSinceFirstPurchase, ChartSpan::kSinceFirstPurchase},
    {kSpanAll, ChartSpan::kAll},
};

void AddRow(HWND dialog, const std::string& text) {
  SendDlgItemMessage(dialog, kChartChoice, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int AxisOf(ChartAxis axis) {
  switch (axis) {
    case ChartAxis::kRight:
      return CHA_RIGHT;
    case ChartAxis::kPanel:
      return CHA_PANEL;
    default:
      return CHA_LEFT;
  }
}

// The lines into the chart control, as its series.
void FillChart(HWND dialog, const HistoryChart& chart) {
  SendDlgItemMessage(dialog, kHistoryChart, CHM_RESETCONTENT, 0, 0);
  for (const ChartLine& line : chart.lines) {
    std::vector<CHARTPOINT> points;
    points.reserve(line.points.size());
    for (const DatedValue& p : line.points) {
      points.push_back({static_cast<LONG>(ChartDateOfDay(p.day)), p.value});
    }
    const CHARTSERIES series{line.name.c_str(), line.unit.c_str(), static_cast<int>(points.size()),
                             points.data(), AxisOf(line.axis)};
    SendDlgItemMessage(dialog, kHistoryChart, CHM_ADDSERIES, 0, reinterpret_cast<LPARAM>(&series));
  }
}

void ShowSpan(HWND dialog, const HistoryChart& chart, ChartSpan span) {
  const auto days = DaysShown(chart, span);
  if (!days) return;
  SendDlgItemMessage(dialog, kHistoryChart, CHM_SETRANGE,
                     static_cast<WPARAM>(ChartDateOfDay(days->first)),
                     static_cast<LPARAM>(ChartDateOfDay(days->second)));
}

// "!abc.dbf", then its full name and ticker when its details say more.
std::string FundText(const FundHistory& fund) {
  return fund.details.empty() ? fund.name : fund.name + " " + fund.details;
}

}  // namespace

TChartDialog::TChartDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kChartChoice, &TChartDialog::HandleChoice);
  for (const SpanButton& button : kSpanButtons) BindChild(button.id, &TChartDialog::HandleSpan);
}

TChartDialog::~TChartDialog() = default;

void TChartDialog::SetupWindow() {
  TDialog::SetupWindow();
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  books_ = ReadAnalysedBooks();
  AddRow(HWindow, kPortfolioRow);
  for (const FundHistory& f : books_->history.funds) AddRow(HWindow, FundText(f));
  SendDlgItemMessage(HWindow, kChartChoice, LB_SETCURSEL, 0, 0);
  ShowChart(0);
  SetCursor(previous);
}

void TChartDialog::HandleChoice(RTMessage msg) {
  if (msg.LP.Hi != LBN_SELCHANGE) return;
  const LRESULT row = SendDlgItemMessage(HWindow, kChartChoice, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  ShowChart(static_cast<int>(row));
  SetCursor(previous);
}

void TChartDialog::HandleSpan(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  for (const SpanButton& button : kSpanButtons) {
    if (button.id == static_cast<int>(msg.WParam)) span_ = button.span;
  }
  ShowSpan(HWindow, chart_, span_);
}

void TChartDialog::ShowChart(int row) {
  const auto fund = static_cast<std::size_t>(row - 1);
  if (row < 0 || (row > 0 && fund >= books_->funds.size())) return;
  chart_ = row == 0 ? PortfolioChart(books_->funds) : FundChart(books_->funds[fund]);
  const std::string title =
      row == 0 ? std::string(kPortfolioRow) : "Fund " + FundText(*books_->funds[fund].history);
  SetDlgItemText(HWindow, kHistoryChart, title.c_str());
  FillChart(HWindow, chart_);
  ShowSpan(HWindow, chart_, span_);
  // What the chart leaves out as dated after today is said under it.
  const std::string later =
      row == 0 ? books_->LaterNote() : books_->LaterNote(*books_->funds[fund].history);
  const std::string note =
      chart_.note + (!chart_.note.empty() && !later.empty() ? "\n" : "") + later;
  SetDlgItemText(HWindow, kChartNote, note.c_str());
}
