// The registry's Delete button: the caret row's transaction taken out of
// the list, the index, the totals and the fund's share balance.

#include <cstdlib>
#include <string>

#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/number_text.h"
#include "platform/bwcc/bwcc.h"
#include "registry/item_text.h"
#include "registry/stored_transaction.h"
#include "registry/totals.h"
#include "registry/trans_entry.h"
#include "registry/trans_list_dialog.h"

namespace {

constexpr int kTransList = 601;

std::string RowText(HWND dialog, int row) {
  const LRESULT length = SendDlgItemMessage(dialog, kTransList, LB_GETTEXTLEN, row, 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  if (SendDlgItemMessage(dialog, kTransList, LB_GETTEXT, row,
                         reinterpret_cast<LPARAM>(text.data())) < 0)
    return {};
  text.resize(static_cast<size_t>(length));
  return text;
}

void WriteFailed(HWND owner, const std::string& text) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), "ERROR:  WRITE FAILED", MB_ICONHAND);
}

}  // namespace

void TTransListDialog::DeleteTrans(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED || !ready_ || !HasRows()) return;

  const int row = static_cast<int>(SendDlgItemMessage(HWindow, kTransList, LB_GETCARETINDEX, 0, 0));
  const std::string date = RowText(HWindow, row).substr(0, 9);
  const std::string question = "You are about to delete the Transction of date" + date +
                               ".\nDo you really want to do that??";
  MessageBeep(0);
  // No is the default: Enter alone must not destroy what cannot be undone.
  if (BWCCMessageBox(HWindow, question.c_str(), "WARNING!!!",
                     MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2) != IDYES)
    return;

  // The transaction and the balance it leaves are read first, so that a
  // balance the master record cannot hold stops the deletion untouched.
  char key[16] = "";
  ReachTransactionEntry(row, key);
  const int32_t recordNumber = FundRecNo;
  SCDDRGET(FundDbf, recordNumber);
  const StoredTransaction stored = ReadCurrentTransaction();
  const double dollars = stored.dollars, shares = stored.shares;
  SCDDRGET(MasterDbf, MasterRecNo);
  double balance = 0;
  SCDDFGET(MasterDbf, kMasterShares, &balance);
  const bool purchase = IsPurchaseAction(stored.action);
  balance = AddShares(balance, purchase ? -shares : shares);
  if (auto refusal = CheckShareBalance(balance)) {
    MessageBeep(0);
    BWCCMessageBox(HWindow, refusal->c_str(), "WARNING!", MB_ICONEXCLAMATION);
    return;
  }

  // The index entry goes first: the row and the record go only with it.
  if (SCDCKDEL(FundNtx, key, recordNumber) < 0) {
    WriteFailed(HWindow, "The transaction could not be deleted from " +
                             FileNameOf(StemOf(CurrentFundFile) + ".ntx") +
                             ".\nThe disk may be full or the file damaged; nothing was changed.");
    return;
  }
  SendDlgItemMessage(HWindow, kTransList, LB_DELETESTRING, row, 0);
  const double nav = std::strtod(ItemText(HWindow, 613).c_str(), nullptr);
  if (purchase) {
    DollarsInFund = AddDollars(DollarsInFund, -dollars);
    TotalPurchases = AddDollars(TotalPurchases, -dollars);
  } else {
    DollarsInFund = AddDollars(DollarsInFund, dollars);
  }
  SCDDFPUT(MasterDbf, kMasterShares, &balance);
  int32_t masterRecord = MasterRecNo;
  if (SCDDRPUT(MasterDbf, &masterRecord, SC_UPDATE) == SC_SUCCESS) {
    TotalShares = balance;
  } else {
    // The transaction still goes, so that its record agrees with the index;
    // the share balance shown stays the one the master record holds.
    SCDDRGET(MasterDbf, MasterRecNo);
    SCDDFGET(MasterDbf, kMasterShares, &TotalShares);
    WriteFailed(HWindow,
                "The transaction is deleted, but the fund's share balance could not be stored "
                "in ACCOUNTS.DBF.\nThe disk may be full or the file damaged.");
  }
  const double cash = TotalShares * nav;

  const std::string sharesText = ShownNumber(TotalShares, 14, 3);
  const std::string cashText = ShownNumber(cash, 10, 2);
  SetDlgItemText(HWindow, 614, sharesText.c_str());
  SetDlgItemText(HWindow, 615, cashText.c_str());

  MessageBeep(0);
  BWCCMessageBox(HWindow,
                 "If the transaction you deleted was the last one entered, the NAV may need "
                 "updated.  Select the Edit NAV button to correct.",
                 "Please Note", MB_ICONASTERISK);
  SCDDRDEL(FundDbf, recordNumber);
  SendDlgItemMessage(HWindow, kTransList, LB_SETCURSEL, 0, 0);
  ShowFundTotals();
  ShowGrowth();
}
