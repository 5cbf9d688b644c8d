#include "funds/fund_list_dialog.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "books/user_operation.h"
#include "data/formatting.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "funds/fund_details_dialog.h"
#include "funds/fund_list_rows.h"
#include "funds/funds_ids.h"
#include "funds/new_fund_dialog.h"
#include "funds/new_nav_dialog.h"
#include "platform/bwcc/bwcc.h"

namespace {

constexpr int kNameRoom = 13;  // name field of 12 and the terminator
constexpr int kTrendRoom = 2;  // trend flag of 1 and the terminator

bool ListIsEmpty(HWND dialog) {
  return SendDlgItemMessage(dialog, kFundList, LB_GETCOUNT, 0, 0) <= 0;
}

}  // namespace

TFundListDialog::TFundListDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName), FundList(new TListBox(this, kFundList)) {
  BindChild<TFundListDialog>(kFundDeleteButton, &TFundListDialog::Delete);
  BindChild<TFundListDialog>(kFundAddButton, &TFundListDialog::Add);
  BindChild<TFundListDialog>(kFundNavButton, &TFundListDialog::Nav);
  BindChild<TFundListDialog>(kFundDetailsButton, &TFundListDialog::Details);
}

TFundListDialog::~TFundListDialog() {
  FundListWnd = nullptr;
  delete FundList;
}

void TFundListDialog::SetupWindow() {
  TDialog::SetupWindow();
  HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  FundListWnd = HWindow;

  const std::map<std::string, FundDetails> details = ReadAllFundDetails();
  const bool sound = WalkIndex(MasterDbf, MasterNtx, MasterRecNo, [this, &details](int32_t) {
    char name[kNameRoom] = {};
    double nav = 0;
    double shares = 0;
    char trend[kTrendRoom] = {};
    SCDDFGET(MasterDbf, kMasterName, name);
    SCDDFGET(MasterDbf, kMasterNav, &nav);
    SCDDFGET(MasterDbf, kMasterShares, &shares);
    SCDDFGET(MasterDbf, kMasterTrend, trend);
    const auto found = details.find(DetailsNameOf(FirstWord(name)));
    AddFundListRow(HWindow, name, nav, shares, trend,
                   found == details.end() ? std::nullopt : std::optional(found->second));
  });
  SetCursor(previous);
  if (!sound) {
    // A part of the list is no list of the books: it is not offered.
    ShowFileTrouble(HWindow, DamagedFile(kMasterIndex));
    CloseWindow(IDCANCEL);
    return;
  }
  SendDlgItemMessage(HWindow, kFundList, LB_SETCURSEL, 0, 0);
}

void TFundListDialog::Delete(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  // Nothing to delete in an empty list.
  if (ListIsEmpty(HWindow)) return;

  const std::string row = FundListCaretRow(HWindow);
  const std::string name = FirstWord(row);
  MessageBeep(0);
  const std::string question =
      "You are about to delete file " + name + ".\nDo you really want to do that??";
  // No is the default: Enter alone must not destroy what cannot be undone.
  if (BWCCMessageBox(HWindow, question.c_str(), "WARNING!!!",
                     MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2) == IDYES) {
    // The files, the record and its key, and the fund's details, go as one;
    // the row follows them.
    UserOperation op;
    op.Describe("Deletion of Fund " + name, name);
    FileTrouble trouble;
    if (op.Check(DeleteFund(name), kMasterFile) &&
        op.Check(RemoveFundDetails(name, &trouble), trouble.file) && op.Commit()) {
      const auto caret =
          static_cast<WPARAM>(SendDlgItemMessage(HWindow, kFundList, LB_GETCARETINDEX, 0, 0));
      SendDlgItemMessage(HWindow, kFundList, LB_DELETESTRING, caret, 0);
    } else {
      op.TellUser(HWindow, "The fund " + name + " could not be deleted from ");
    }
  }
  SendDlgItemMessage(HWindow, kFundList, LB_SETCURSEL, 0, 0);
}

void TFundListDialog::Add(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  FundListWnd = GetActiveWindow();
  GetApplicationObject()->ExecDialog(new TNewFundDialog(this, "NEWFUND"));
}

void TFundListDialog::Details(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  // No fund to describe in an empty list.
  if (ListIsEmpty(HWindow)) return;
  FundListWnd = HWindow;
  GetApplicationObject()->ExecDialog(new TFundDetailsDialog(this, "FUNDDETAILS"));
}

void TFundListDialog::Nav(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  // No fund to work on in an empty list.
  if (ListIsEmpty(HWindow)) return;
  FundListWnd = HWindow;
  GetApplicationObject()->ExecDialog(new TNewNavDialog(this, "NEWNAV"));
}
