#include "gains/gains_dialog.h"

#include "gains/gains_ids.h"
#include "gains/gains_table.h"
#include "gains/gains_text.h"
#include "gains/gains_view.h"

namespace {

constexpr std::size_t kShownNotes = 2;

void AddRow(HWND dialog, const std::string& text) {
  SendDlgItemMessage(dialog, kGainsRowList, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

const PortfolioGains& GainsByMethod(std::array<std::optional<PortfolioGains>, 2>& gains,
                                    const AnalysedBooks& books, BasisMethod method) {
  std::optional<PortfolioGains>& by = gains[method == BasisMethod::Fifo ? 1 : 0];
  if (!by) by = WorkOutGains(books, method, TodayNumber());
  return *by;
}

std::string ShownNotes(const std::vector<std::string>& notes) {
  std::string text;
  for (std::size_t i = 0; i < notes.size() && i < kShownNotes; ++i) {
    if (i > 0) text += '\n';
    text += notes[i];
  }
  if (notes.size() > kShownNotes) {
    const std::size_t more = notes.size() - kShownNotes;
    text += '\n';
    text += std::to_string(more);
    text += more == 1 ? " more note" : " more notes";
    text += " in the printed report (Reports, Gains).";
  }
  return text;
}

TGainsDialog::TGainsDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kGainsYearList, &TGainsDialog::HandleChoice);
  BindChild(kGainsMethodList, &TGainsDialog::HandleChoice);
}

TGainsDialog::~TGainsDialog() = default;

void TGainsDialog::SetupWindow() {
  TDialog::SetupWindow();
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  books_ = ReadAnalysedBooks();
  const DefaultMethod method = DefaultBasisMethod();
  methodNote_ = method.note;
  years_ = GainsByMethod(gains_, *books_, method.method).SaleYears();
  FillViewChoices(HWindow, years_, method.method);
  SendDlgItemMessage(HWindow, kGainsRowList, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  SetDlgItemText(HWindow, kGainsTaxNote, kNotATaxDocument);
  ShowChosen();
  SetCursor(previous);
}

void TGainsDialog::HandleChoice(RTMessage msg) {
  if (msg.LP.Hi != LBN_SELCHANGE) return;
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  ShowChosen();
  SetCursor(previous);
}

void TGainsDialog::ShowChosen() {
  const std::optional<GainsView> view = ChosenView(HWindow, years_);
  if (!view) return;
  const PortfolioGains& gains = GainsByMethod(gains_, *books_, view->method);
  const std::vector<std::string> heads = view->year ? SaleHeads() : HeldHeadsOverSaleColumns();
  for (int i = 0; i < kGainsHeadCount; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    SetDlgItemText(HWindow, kGainsFirstHead + i, k < heads.size() ? heads[k].c_str() : "");
  }
  SendDlgItemMessage(HWindow, kGainsRowList, LB_RESETCONTENT, 0, 0);
  if (view->year) {
    for (const SaleRow& row : SaleRows(gains, *view->year)) AddRow(HWindow, SaleRowText(row));
  } else {
    for (const HeldRow& row : HeldRows(gains)) AddRow(HWindow, HeldRowText(row));
  }
  std::vector<std::string> notes = gains.Notes(!view->year);
  if (!methodNote_.empty()) notes.insert(notes.begin(), methodNote_);
  SetDlgItemText(HWindow, kGainsNote, ShownNotes(notes).c_str());
}
