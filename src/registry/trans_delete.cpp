// The registry's Delete button: the caret row's transaction taken out of
// the list, the index, the totals and the fund's share balance.

#include <cstdlib>
#include <string>

#include "books/user_operation.h"
#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "data/holding_value.h"
#include "data/item_text.h"
#include "data/number_text.h"
#include "data/registry_totals.h"
#include "data/trans_entry.h"
#include "data/window_ids.h"
#include "platform/bwcc/bwcc.h"
#include "registry/stored_transaction.h"
#include "registry/trans_list_dialog.h"

namespace {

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
  SCDDRGET(MasterDbf, MasterRecNo);
  double balance = 0;
  SCDDFGET(MasterDbf, kMasterShares, &balance);
  FundTotals totals = RegistryTotals();
  totals.SetShares(balance);
  totals.Remove(stored.action, stored.dollars, stored.shares);
  balance = totals.shares();
  if (auto refusal = CheckShareBalance(balance)) {
    MessageBeep(0);
    BWCCMessageBox(HWindow, refusal->c_str(), "WARNING!", MB_ICONEXCLAMATION);
    return;
  }

  // The index entry, the master's share balance and the record's deletion
  // mark are one operation; the list, the totals and the note follow it.
  const std::string table = FileNameOf(CurrentFundFile);
  UserOperation op;
  op.Describe("Deletion of " + FirstWord(stored.action) + " of " + stored.date + " in " + table,
              table);
  SCDDFPUT(MasterDbf, kMasterShares, &balance);
  int32_t masterRecord = MasterRecNo;
  const bool deleted =
      op.Check(SCDCKDEL(FundNtx, key, recordNumber) >= 0, StemOf(table) + ".ntx") &&
      op.Check(SCDDRPUT(MasterDbf, &masterRecord, SC_UPDATE) == SC_SUCCESS, kMasterFile) &&
      op.Check(SCDDRDEL(FundDbf, recordNumber) >= 0, table);
  if (!deleted || !op.Commit()) {
    SCDDRGET(MasterDbf, MasterRecNo);
    op.TellUser(HWindow, "The transaction could not be deleted from ");
    return;
  }
  SendDlgItemMessage(HWindow, kTransList, LB_DELETESTRING, row, 0);
  listed_.Erase(static_cast<size_t>(row));
  const double nav = std::strtod(ItemText(HWindow, kCurrentNavField).c_str(), nullptr);
  SetRegistryTotals(totals);
  const std::string sharesText = ShownNumber(TotalShares, 14, 3);
  const std::string cashText = HoldingValueText(nav, TotalShares);
  SetDlgItemText(HWindow, kTotalSharesField, sharesText.c_str());
  SetDlgItemText(HWindow, kCashValueField, cashText.c_str());

  MessageBeep(0);
  BWCCMessageBox(HWindow,
                 "If the transaction you deleted was the last one entered, the NAV may need "
                 "updated.  Select the Edit NAV button to correct.",
                 "Please Note", MB_ICONASTERISK);
  SendDlgItemMessage(HWindow, kTransList, LB_SETCURSEL, 0, 0);
  ShowFundTotals();
  ShowGrowth();
}
