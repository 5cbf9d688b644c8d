#include "analysis/performance_dialog.h"

#include "analysis/analysed_books.h"
#include "analysis/analysis_ids.h"
#include "analysis/performance_text.h"

namespace {

void AddRow(HWND dialog, int list, const std::string& text) {
  SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

TPerformanceDialog::TPerformanceDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kPeriodList, &TPerformanceDialog::HandlePeriodList);
}

TPerformanceDialog::~TPerformanceDialog() = default;

void TPerformanceDialog::SetupWindow() {
  TDialog::SetupWindow();
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  books_ = ReadAnalysedBooks();
  for (Period period : kPeriods) AddRow(HWindow, kPeriodList, PeriodName(period));
  for (int id : {kFigureList, kFigureHeads}) {
    SendDlgItemMessage(HWindow, id, WM_SETFONT,
                       reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  }
  SetDlgItemText(HWindow, kPeriodNote, kPeriodMarkNote);
  SetDlgItemText(HWindow, kReadingNote, books_->Notes().c_str());
  SendDlgItemMessage(HWindow, kPeriodList, LB_SETCURSEL, 0, 0);
  ShowPeriod(0);
  SetCursor(previous);
}

void TPerformanceDialog::HandlePeriodList(RTMessage msg) {
  if (msg.LP.Hi != LBN_SELCHANGE) return;
  const LRESULT row = SendDlgItemMessage(HWindow, kPeriodList, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  ShowPeriod(static_cast<int>(row));
  SetCursor(previous);
}

void TPerformanceDialog::ShowPeriod(int row) {
  constexpr int kCount = static_cast<int>(std::size(kPeriods));
  if (row < 0 || row >= kCount) return;
  SendDlgItemMessage(HWindow, kFigureList, LB_RESETCONTENT, 0, 0);
  const auto rows =
      PerformanceRows(books_->funds, kPeriods[static_cast<std::size_t>(row)], TodayNumber());
  // The columns as wide as what they hold now; the heads above them.
  const PerformanceTable table = PerformanceTableText(rows);
  SetDlgItemText(HWindow, kFigureHeads, table.heads.c_str());
  for (const std::string& text : table.rows) AddRow(HWindow, kFigureList, text);
}
