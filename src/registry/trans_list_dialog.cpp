#include "registry/trans_list_dialog.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/formatting.h"
#include "data/fund_details.h"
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
// Rows handed to the list at a time by a fill: few enough to stay in the
// processor's cache, many enough that the list is told of a change seldom.
constexpr size_t kRowsABatch = 512;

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
  // The caption names the fund by its file, then by its full name and
  // ticker when its details say more.
  const std::string details = DetailsText(CurrentFundFile, ReadFundDetails(CurrentFundFile));
  const std::string caption = "Fund Transaction Listing, *" + CurrentFundFile;
  SetWindowText(HWindow, (details.empty() ? caption : caption + " - " + details).c_str());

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
  listed_.Clear();
  // The registry sums no shares: TotalShares stays 0, the balance shown is
  // the master record's.
  FundTotals totals;
  // The rows' fields go to the list a batch at a time; it makes a row's
  // text when the row is shown or read.
  std::vector<TransRowFields> rows;
  rows.reserve(kRowsABatch);
  const bool sound = WalkIndexKeys(FundDbf, FundNtx, FundRecNo, [&](const char* key) {
    listed_.Append(key, FundRecNo);
    TransRowFields& row = rows.emplace_back();
    ReadCurrentRowFields(&row);
    if (sumTotals) totals.Add(row.action, row.dollars, 0);
    if (rows.size() == kRowsABatch) {
      PutTransRows(HWindow, -1, rows.data(), rows.size());
      rows.clear();
    }
  });
  if (sumTotals) SetRegistryTotals(totals);
  PutTransRows(HWindow, -1, rows.data(), rows.size());
  if (!sound) {
    // Rows and totals of a part of the fund would pass for the whole of it.
    SendDlgItemMessage(HWindow, kTransList, LB_RESETCONTENT, 0, 0);
    listed_.Clear();
    ShowFileTrouble(HWindow, DamagedFile(FileNameOf(StemOf(CurrentFundFile) + ".ntx")));
    return false;
  }
  SendDlgItemMessage(HWindow, kTransList, LB_SETCURSEL, 0, 0);
  return true;
}

bool TTransListDialog::HasRows() {
  return SendDlgItemMessage(HWindow, kTransList, LB_GETCOUNT, 0, 0) > 0;
}

void TTransListDialog::RunTransForm(int caret) {
  StoredEntry stored;
  auto* form = new TTransFormDialog(this, "TRANSFORM");
  form->ReportStoredEntry(&stored);
  GetApplicationObject()->ExecDialog(form);
  // The list shows the index's rows again: the one stored change in place
  // (a form cancelled changed nothing), or a walk of the whole index.
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  bool sound = true;
  if (!TakeStoredEntry(stored, caret)) {
    SendDlgItemMessage(HWindow, kTransList, LB_RESETCONTENT, 0, 0);
    sound = FillTransList(false);
  } else {
    SendDlgItemMessage(HWindow, kTransList, LB_SETCURSEL, 0, 0);
  }
  SetCursor(previous);
  if (!sound) CloseWindow(IDCANCEL);
}

bool TTransListDialog::TakeStoredEntry(const StoredEntry& stored, int caret) {
  const LRESULT count = SendDlgItemMessage(HWindow, kTransList, LB_GETCOUNT, 0, 0);
  if (count < 0 || static_cast<size_t>(count) != listed_.size()) return false;
  if (!stored.stored) return true;
  const size_t row = static_cast<size_t>(caret);
  if (stored.edited &&
      (caret < 0 || row >= listed_.size() || listed_.record(row) != stored.record ||
       listed_.key(row) != listed_.AsHeld(stored.oldKey)))
    return false;
  if (SCDDRGET(FundDbf, stored.record) != SC_SUCCESS) return false;
  TransRowFields fields;
  ReadCurrentRowFields(&fields);
  const std::string key = listed_.AsHeld(stored.newKey);
  size_t at = row;
  if (stored.edited) {
    SendDlgItemMessage(HWindow, kTransList, LB_DELETESTRING, row, 0);
    listed_.Erase(row);
  }
  // An edit that kept its date kept its entry, and its row its place.
  if (!stored.edited || stored.oldKey != stored.newKey) at = listed_.RowOfAdded(key);
  PutTransRows(HWindow, static_cast<int>(at), &fields, 1);
  listed_.Insert(at, key, stored.record);
  return true;
}

void TTransListDialog::EditCaretRow() {
  if (!ready_ || !HasRows()) return;
  const int caret =
      static_cast<int>(SendDlgItemMessage(HWindow, kTransList, LB_GETCARETINDEX, 0, 0));
  TransFormMode = 1;
  RunTransForm(caret);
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
