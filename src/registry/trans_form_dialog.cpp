#include "registry/trans_form_dialog.h"

#include <cstdlib>
#include <string>

#include "books/user_operation.h"
#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/holding_value.h"
#include "data/item_text.h"
#include "data/number_text.h"
#include "data/registry_totals.h"
#include "data/trans_entry.h"
#include "data/window_ids.h"
#include "platform/bwcc/bwcc.h"
#include "registry/registry_ids.h"
#include "registry/stored_transaction.h"

namespace {

constexpr int kNameRoom = 16;
constexpr int kKeyRoom = 16;
constexpr int kNumberTextRoom = 32;
// The type is read with room for eleven characters.
constexpr int kTypeTextRoom = 12;

std::string NumberText(double value, int decimals) {
  return ShownNumber(value, 10, decimals);
}

void Warn(HWND owner, const std::string& text) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), "WARNING!", MB_ICONEXCLAMATION);
}

// The form field of an entry field.
int ControlOf(EntryField field) {
  switch (field) {
    case EntryField::kDate:
      return kDateEdit;
    case EntryField::kDollars:
      return kDollarsEdit;
    case EntryField::kNav:
      return kNavEdit;
    case EntryField::kShares:
      break;
  }
  return kSharesEdit;
}

}  // namespace

TTransFormDialog::TTransFormDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kDollarsEdit, &TTransFormDialog::HandleDollars);
  BindChild(kNavEdit, &TTransFormDialog::HandleNav);
}

TTransFormDialog::~TTransFormDialog() {
  NavRecNo = 0;
  NavDbf = kNoHandle;
  NavNtx = kNoHandle;
}

void TTransFormDialog::SetupWindow() {
  TDialog::SetupWindow();
  if (TransFormMode == 1)
    SetupEdit();
  else
    SetupAdd();
}

void TTransFormDialog::AddTypeChoices() {
  for (const char* type : {"Deposit", "Reinvest", "Withdraw"})
    SendDlgItemMessage(HWindow, kTypeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
}

void TTransFormDialog::SetupAdd() {
  SetWindowText(HWindow, "Transaction Form (Add Mode)");
  SetDlgItemText(HWindow, kDateEdit, TodayText().c_str());
  SendDlgItemMessage(HWindow, kDateEdit, EM_SETSEL, 0, MAKELONG(0, 0));
  AddTypeChoices();
  SetDlgItemText(HWindow, kTypeCombo, "Deposit");
}

void TTransFormDialog::SetupEdit() {
  SetWindowText(HWindow, "Transaction Form (Edit Mode)");
  const int row =
      static_cast<int>(SendDlgItemMessage(TransListWnd, kTransList, LB_GETCARETINDEX, 0, 0));
  char key[kKeyRoom] = "";
  ReachTransactionEntry(row, key);
  recordNumber_ = FundRecNo;
  storedKey_ = key;
  SCDDRGET(FundDbf, recordNumber_);

  const StoredTransaction stored = ReadCurrentTransaction();
  const double dollars = stored.dollars, nav = stored.nav, shares = stored.shares;
  SCDDRGET(MasterDbf, MasterRecNo);
  SCDDFGET(MasterDbf, kMasterShares, &TotalShares);

  // The stored transaction is backed out of the totals; OK applies the
  // entry instead, Cancel puts the totals back.
  saved_ = RegistryTotals();
  const std::string type = FirstWord(stored.action);
  FundTotals backedOut = saved_;
  backedOut.Remove(type, dollars, shares);
  SetRegistryTotals(backedOut);

  SetDlgItemText(HWindow, kDateEdit, stored.date.c_str());
  SetDlgItemText(HWindow, kTypeCombo, type.c_str());
  SetDlgItemText(HWindow, kDollarsEdit, NumberText(dollars, 2).c_str());
  SetDlgItemText(HWindow, kNavEdit, NumberText(nav, 2).c_str());
  // The share count with every digit its field holds (13, as in the list):
  // ten would cut a count of more than seven whole digits, and OK would
  // store the cut count in place of the stored one.
  SetDlgItemText(HWindow, kSharesEdit, ShownNumber(shares, kSharesField.width, 3).c_str());
  AddTypeChoices();
}

bool TTransFormDialog::ComputeShares() {
  const double nav = std::strtod(ItemText(HWindow, kNavEdit).c_str(), nullptr);
  const double dollars = std::strtod(ItemText(HWindow, kDollarsEdit).c_str(), nullptr);
  if (nav == 0) return false;
  SetDlgItemText(HWindow, kSharesEdit, NumberText(dollars / nav, 3).c_str());
  return true;
}

void TTransFormDialog::HandleDollars(RTMessage msg) {
  if (msg.LP.Hi == EN_CHANGE) ComputeShares();
}

void TTransFormDialog::HandleNav(RTMessage msg) {
  if (msg.LP.Hi != EN_CHANGE || ComputeShares()) return;
  MessageBeep(0);
  BWCCMessageBox(HWindow, "You have failed to enter a valid NAV value!", "WARNING!",
                 MB_ICONASTERISK);
}

void TTransFormDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  const bool editing = TransFormMode == 1;

  // Everything is read and checked before any file is touched; a refused
  // entry keeps the form open on its field.
  const TransEntryTexts texts{
      ItemText(HWindow, kDateEdit), ItemText(HWindow, kTypeCombo, kTypeTextRoom),
      ItemText(HWindow, kDollarsEdit), ItemText(HWindow, kNavEdit), ItemText(HWindow, kSharesEdit)};
  TransEntry entry;
  if (auto refusal = ReadTransEntry(texts, entry)) {
    Warn(HWindow, refusal->message);
    SendDlgItemMessage(HWindow, ControlOf(refusal->field), EM_SETSEL, 0, MAKELONG(0, -1));
    return;
  }
  SCDDRGET(MasterDbf, MasterRecNo);
  char name[kNameRoom] = "";
  SCDDFGET(MasterDbf, kMasterName, name);
  // The totals with the entry applied; an edit's have the stored
  // transaction backed out already, an addition starts from the master
  // record's balance.
  FundTotals totals = RegistryTotals();
  if (!editing) {
    double balance = 0;
    SCDDFGET(MasterDbf, kMasterShares, &balance);
    totals.SetShares(balance);
  }
  totals.Add(entry.type, entry.dollars, entry.shares);
  if (auto refusal = CheckShareBalance(totals.shares())) {
    Warn(HWindow, *refusal);
    SendDlgItemMessage(HWindow, kSharesEdit, EM_SETSEL, 0, MAKELONG(0, -1));
    return;
  }
  char newKey[kKeyRoom] = "";
  SCDCKDATE(newKey, entry.date.c_str(), 1);
  const std::string fundFile = FirstWord(name);

  // The transaction with its index entry, its NAV history entry and the
  // master record are one operation: the registry, the totals and the
  // fund's figures change only once all of it is on disk.
  UserOperation op;
  const std::string table = FileNameOf(CurrentFundFile);
  op.Describe(std::string(editing ? "Change of " : "") + FirstWord(entry.type) + " of " +
                  entry.date + " in " + table,
              table);
  FileTrouble trouble;
  if (!OpenNavPairToChange(StemOf(fundFile), &trouble)) {
    op.Rollback();
    if (trouble.kind != FileTrouble::kUnavailable) {
      ShowFileTrouble(HWindow, trouble);
    } else {
      Warn(HWindow, "Unable to open the NAV history of fund " + fundFile +
                        ".  The transaction was not stored.");
    }
    return;
  }
  const bool stored =
      StoreTransaction(op, entry, newKey) &&
      op.Check(AppendNavHistory(entry.date, entry.nav) == SC_SUCCESS, StemOf(fundFile) + ".nav") &&
      StoreMasterRecord(op, entry, totals.shares());
  CloseNavPair();
  if (!stored || !op.Commit()) {
    // The master record's buffer is as the file again; the form stays open.
    SCDDRGET(MasterDbf, MasterRecNo);
    op.TellUser(HWindow, "The transaction could not be stored in ");
    return;
  }

  if (report_ != nullptr)
    *report_ = StoredEntry{true, editing, editing ? recordNumber_ : FundRecNo, storedKey_, newKey};
  SetRegistryTotals(totals);
  char navText[kNumberTextRoom] = "";
  SCDDFGETS(MasterDbf, kMasterNav, navText);
  SetDlgItemText(TransListWnd, kTotalSharesField, NumberText(TotalShares, 3).c_str());
  SetDlgItemText(TransListWnd, kCurrentNavField, navText);
  SetDlgItemText(TransListWnd, kCashValueField,
                 HoldingValueText(std::strtod(navText, nullptr), TotalShares).c_str());
  ShowFundTotals();
  ShowGrowth();
  TDialog::Ok(msg);
}

bool TTransFormDialog::StoreTransaction(UserOperation& op, const TransEntry& entry,
                                        const char* newKey) {
  const std::string table = FileNameOf(CurrentFundFile);
  const std::string index = StemOf(table) + ".ntx";
  const bool editing = TransFormMode == 1;
  if (editing && !op.Check(SCDDRGET(FundDbf, recordNumber_) >= 0, table)) return false;
  SCDDFPUT(FundDbf, kTransDate, entry.date.c_str());
  SCDDFPUT(FundDbf, kTransDollars, &entry.dollars);
  SCDDFPUT(FundDbf, kTransNav, &entry.nav);
  SCDDFPUT(FundDbf, kTransShares, &entry.shares);
  SCDDFPUT(FundDbf, kTransAction, entry.type.c_str());
  if (!editing) {
    return op.Check(SCDDRPUT(FundDbf, &FundRecNo, SC_ADD) == SC_SUCCESS, table) &&
           op.Check(SCDCKADD(FundNtx, newKey, FundRecNo) >= 0, index);
  }
  FundRecNo = recordNumber_;
  if (!op.Check(SCDDRPUT(FundDbf, &FundRecNo, SC_UPDATE) == SC_SUCCESS, table)) return false;
  // A changed date moves the entry to its new place in the index.
  if (storedKey_ == newKey) return true;
  return op.Check(SCDCKDEL(FundNtx, storedKey_.c_str(), recordNumber_) >= 0, index) &&
         op.Check(SCDCKADD(FundNtx, newKey, recordNumber_) >= 0, index);
}

bool TTransFormDialog::StoreMasterRecord(UserOperation& op, const TransEntry& entry,
                                         double shares) {
  if (!op.Check(SCDDRGET(MasterDbf, MasterRecNo) == SC_SUCCESS, kMasterFile)) return false;
  double oldNav = 0;
  SCDDFGET(MasterDbf, kMasterNav, &oldNav);
  // A transaction dated today sets the fund's NAV. So does one of any day
  // while the master NAV is 0.00: no NAV was ever known (a NAV of 0 is
  // refused), and the fund would show as a total loss until one is entered.
  if (entry.date == TodayText() || oldNav == 0) {
    const char* trend = oldNav > entry.nav ? "-" : oldNav < entry.nav ? "+" : "=";
    SCDDFPUT(MasterDbf, kMasterTrend, trend);
    SCDDFPUT(MasterDbf, kMasterNav, &entry.nav);
  }
  SCDDFPUT(MasterDbf, kMasterShares, &shares);
  int32_t masterRecord = MasterRecNo;
  return op.Check(SCDDRPUT(MasterDbf, &masterRecord, SC_UPDATE) == SC_SUCCESS, kMasterFile);
}

void TTransFormDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  if (TransFormMode == 1) {
    TotalPurchases = saved_.purchases();
    DollarsInFund = saved_.dollarsInFund();
  }
  TDialog::Cancel(msg);
}
