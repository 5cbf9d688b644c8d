#include "registry/trans_list_dialog.h"

#include <cstdlib>
#include <string>

#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "data/holding_value.h"
#include "data/number_text.h"
#include "data/registry_totals.h"
#include "data/window_ids.h"
#include "funds/new_nav_dialog.h"
#include "platform/bwcc/bwcc.h"
#include "registry/nav_trace_dialog.h"
#include "registry/stored_transaction.h"
#include "registry/trans_form_dialog.h"

namespace {

// Field buffers: a date reads as MM/DD/YY, an action as its 12 characters.
constexpr int kNumberTextRoom = 32;

}  // namespace

TTransListDialog::TTransListDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName), TransList(new TListBox(this, kTransList)) {
  BindChild(kTransList, &TTransListDialog::HandleTransList);
  BindChild(kAddTransButton, &TTransListDialog::AddTrans);
  BindChild(kEditTransButton, &TTransListDialog::EditTrans);
  BindChild(kDeleteTransButton, &TTransListDialog::DeleteTrans);
  BindChild(kEditNavButton, &TTransListDialog::EditNav);
  BindChild(kNavTraceButton, &TTransListDialog::NavTrace);
}

TTransListDialog::~TTransListDialog() {
  if (pairOpen_) CloseFundPair();
  FundRecNo = 0;
  FundDbf = kNoHandle;
  FundNtx = kNoHandle;
  TotalShares = 0;
  TotalPurchases = 0;
  TransListWnd = nullptr;
  delete TransList;
}

void TTransListDialog::SetupWindow() {
  TDialog::SetupWindow();
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  TotalShares = 0;
  TotalPurchases = 0;
  DollarsInFund = 0;
  TransListWnd = HWindow;

  if (!OpenFund() || !FillTransList(true)) {
    SetCursor(previous);
    CloseWindow(IDCANCEL);
    return;
  }
  SetWindowText(HWindow, ("Fund Transaction Listing, *" + CurrentFundFile).c_str());

  // The master record was made current by OpenFund: its stored texts as they are.
  char navText[kNumberTextRoom] = "";
  char sharesText[kNumberTextRoom] = "";
  SCDDFGETS(MasterDbf, kMasterNav, navText);
  SCDDFGETS(MasterDbf, kMasterShares, sharesText);
  SetDlgItemText(HWindow, kCurrentNavField, navText);
  SetDlgItemText(HWindow, kTotalSharesField, sharesText);
  const std::string cash =
      HoldingValueText(std::strtod(navText, nullptr), std::strtod(sharesText, nullptr));
  SetDlgItemText(HWindow, kCashValueField, cash.c_str());
  ShowFundTotals();
  ShowGrowth();
  SetCursor(previous);
}

bool TTransListDialog::OpenFund() {
  FileTrouble trouble;
  if (!OpenFundPair(CurrentFundFile, &trouble)) {
    if (trouble.kind != FileTrouble::kUnavailable) {
      ShowFileTrouble(HWindow, trouble);
      return false;
    }
    MessageBeep(0);
    BWCCMessageBox(HWindow, ("Unable to open the files of fund " + CurrentFundFile + ".").c_str(),
                   "ERROR:  INVALID FILE NAME", MB_ICONEXCLAMATION);
    return false;
  }
  pairOpen_ = true;
  const std::string fileName = FileNameOf(CurrentFundFile);
  if (!FindMasterRecord(fileName)) {
    MessageBeep(0);
    BWCCMessageBox(HWindow, ("No master record carries the fund " + fileName + ".").c_str(),
                   "ERROR:  INVALID FILE NAME", MB_ICONEXCLAMATION);
    return false;
  }
  ready_ = true;
  return true;
}

bool TTransListDialog::FillTransList(bool sumTotals) {
  // The registry sums no shares: TotalShares stays 0, the balance shown is
  // the master record's.
  FundTotals totals;
  const bool sound = WalkIndex(FundDbf, FundNtx, FundRecNo, [&](int32_t) {
    const StoredTransaction t = ReadCurrentTransaction();
    FormatTransRow(HWindow, t.date, t.nav, t.shares, t.action, t.dollars);
    if (sumTotals) totals.Add(t.action, t.dollars, 0);
  });
  if (sumTotals) SetRegistryTotals(totals);
  if (!sound) {
    // Rows and totals of a part of the fund would pass for the whole of it.
    SendDlgItemMessage(HWindow, kTransList, LB_RESETCONTENT, 0, 0);
    ShowFileTrouble(HWindow, DamagedFile(FileNameOf(StemOf(CurrentFundFile) + ".ntx")));
    return false;
  }
  SendDlgItemMessage(HWindow, kTransList, LB_SETCURSEL, 0, 0);
  return true;
}

bool TTransListDialog::HasRows() {
  return SendDlgItemMessage(HWindow, kTransList, LB_GETCOUNT, 0, 0) > 0;
}

void TTransListDialog::RunTransForm() {
  GetApplicationObject()->ExecDialog(new TTransFormDialog(this, "TRANSFORM"));
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  SendDlgItemMessage(HWindow, kTransList, LB_RESETCONTENT, 0, 0);
  const bool sound = FillTransList(false);
  SetCursor(previous);
  if (!sound) CloseWindow(IDCANCEL);
}

void TTransListDialog::EditCaretRow() {
  if (!ready_ || !HasRows()) return;
  TransFormMode = 1;
  RunTransForm();
  TransFormMode = 0;
}

void TTransListDialog::HandleTransList(RTMessage msg) {
  if (msg.LP.Hi == LBN_DBLCLK) EditCaretRow();
}

void TTransListDialog::AddTrans(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED || !ready_) return;
  RunTransForm();
}

void TTransListDialog::EditTrans(RTMessage msg) {
  if (msg.LP.Hi == BN_CLICKED) EditCaretRow();
}

void TTransListDialog::EditNav(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED || !ready_) return;
  GetApplicationObject()->ExecDialog(new TNewNavDialog(this, "NEWNAV"));
}

void TTransListDialog::NavTrace(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED || !ready_) return;
  GetApplicationObject()->ExecDialog(new TNavTraceDialog(this, "GRAPHDLG"));
}

void TTransListDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi == BN_CLICKED) TDialog::Cancel(msg);
}
