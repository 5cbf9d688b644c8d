#include "exchange/ofx_dialog.h"

#include "data/fund_files.h"
#include "exchange/fund_import.h"
#include "exchange/ofx_controls.h"
#include "exchange/ofx_import.h"
#include "platform/bwcc/bwcc.h"

namespace {

void AddRow(HWND dialog, int id, const std::string& text) {
  SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

TOfxImportDialog::TOfxImportDialog(TWindowsObject* parent, LPCSTR resourceName,
                                   std::string fundPath, std::string ofxPath,
                                   OfxStatement statement)
    : TDialog(parent, resourceName),
      fundPath_(std::move(fundPath)),
      ofxPath_(std::move(ofxPath)),
      statement_(std::move(statement)) {
  BindChild(kOfxHoldings, &TOfxImportDialog::HandleHoldings);
}

void TOfxImportDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetWindowText(HWindow, ("Import into " + FileNameOf(fundPath_)).c_str());
  for (const OfxHolding& h : statement_.holdings) AddRow(HWindow, kOfxHoldings, HoldingText(h));
  // The preview's columns line up in a fixed-pitch font.
  SendDlgItemMessage(HWindow, kOfxPreview, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  const std::size_t guess = GuessHolding(statement_, fundPath_);
  SendDlgItemMessage(HWindow, kOfxHoldings, LB_SETCURSEL, static_cast<WPARAM>(guess), 0);
  ShowPreview(guess);
}

int TOfxImportDialog::ChosenHolding() {
  return static_cast<int>(SendDlgItemMessage(HWindow, kOfxHoldings, LB_GETCURSEL, 0, 0));
}

void TOfxImportDialog::ShowPreview(std::size_t holding) {
  SendDlgItemMessage(HWindow, kOfxPreview, LB_RESETCONTENT, 0, 0);
  if (holding >= statement_.holdings.size()) return;
  const OfxHolding& h = statement_.holdings[holding];
  for (const OfxTrade& t : h.trades) AddRow(HWindow, kOfxPreview, TradeText(t));
  const std::string status = FileNameOf(ofxPath_) + ": " +
                             std::to_string(statement_.holdings.size()) +
                             (statement_.holdings.size() == 1 ? " security" : " securities") +
                             "; " + std::to_string(h.trades.size()) +
                             (h.trades.size() == 1 ? " transaction of " : " transactions of ") +
                             (h.ticker.empty() ? h.uniqueId : h.ticker) + ".";
  SetDlgItemText(HWindow, kOfxStatus, status.c_str());
}

void TOfxImportDialog::HandleHoldings(RTMessage msg) {
  if (msg.LP.Hi != LBN_SELCHANGE) return;
  const int chosen = ChosenHolding();
  if (chosen >= 0) ShowPreview(static_cast<std::size_t>(chosen));
}

void TOfxImportDialog::Tell(const std::string& text, const char* caption, UINT icon) {
  MessageBeep(0);
  BWCCMessageBox(HWindow, text.c_str(), caption, MB_OK | icon);
}

void TOfxImportDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  const int chosen = ChosenHolding();
  if (chosen < 0) {
    Tell("Please choose the fund's security from the list.", "ERROR:  IMPORT REFUSED",
         MB_ICONEXCLAMATION);
    return;
  }
  const auto holding = static_cast<std::size_t>(chosen);
  ImportOutcome outcome = RunOfxImport(ofxPath_, fundPath_, statement_, holding);
  if (!outcome.stored && !outcome.corrections.empty()) {
    // Prices that replace NAVs the books hold: only on the user's yes.
    MessageBeep(0);
    if (BWCCMessageBox(HWindow, outcome.message.c_str(), "Import: NAV Corrections",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      SetDlgItemText(HWindow, kOfxStatus, "Nothing was imported: the corrections were not taken.");
      return;
    }
    outcome = RunOfxImport(ofxPath_, fundPath_, statement_, holding, true);
  }
  if (!outcome.stored) {
    SetDlgItemText(HWindow, kOfxStatus, "Nothing was imported.");
    Tell(outcome.message, outcome.writeFailed ? "ERROR:  WRITE FAILED" : "ERROR:  IMPORT REFUSED",
         outcome.writeFailed ? MB_ICONHAND : MB_ICONEXCLAMATION);
    return;
  }
  const std::string done = "Done: " + std::to_string(outcome.counts.added) + " added, " +
                           std::to_string(outcome.counts.skipped) + " skipped.";
  SetDlgItemText(HWindow, kOfxStatus, done.c_str());
  Tell(outcome.message, "Import Done", MB_ICONASTERISK);
  TDialog::Ok(msg);
}
