#include "funds/new_nav_dialog.h"

#include <optional>
#include <string>
#include <vector>

#include "books/user_operation.h"
#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/holding_value.h"
#include "data/number_text.h"
#include "data/registry_totals.h"
#include "data/window_ids.h"
#include "funds/fund_list_rows.h"
#include "funds/funds_ids.h"
#include "platform/bwcc/bwcc.h"

namespace {

// The edit does not scroll, so a typed NAV is short; the text is still read
// whole so that nothing typed is silently cut off.
constexpr int kNavTextRoom = 256;
constexpr int kNameRoom = 13;
constexpr int kTrendRoom = 2;
constexpr int kStoredTextRoom = 32;

const char* TrendFlag(double newNav, double storedNav) {
  if (newNav > storedNav) return "+";
  if (newNav < storedNav) return "-";
  return "=";
}

void Warn(HWND owner, const std::string& text, const char* caption, UINT icon) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), caption, MB_OK | icon);
}

void SelectAll(HWND dialog) {
  SendDlgItemMessage(dialog, kNewNavEdit, EM_SETSEL, 0, MAKELONG(0, -1));
}

// The new NAV into the current master record, with its trend flag, inside
// the operation; the fields read before the change are returned.
struct MasterBefore {
  std::string name;
  double shares = 0;
  const char* trend = "=";
};

MasterBefore StoreMasterNav(UserOperation& op, double newNav) {
  op.Check(SCDDRGET(MasterDbf, MasterRecNo) == SC_SUCCESS, kMasterFile);
  char name[kNameRoom] = {};
  double storedNav = 0;
  double shares = 0;
  char trend[kTrendRoom] = {};
  SCDDFGET(MasterDbf, kMasterName, name);
  SCDDFGET(MasterDbf, kMasterNav, &storedNav);
  SCDDFGET(MasterDbf, kMasterShares, &shares);
  SCDDFGET(MasterDbf, kMasterTrend, trend);

  MasterBefore before{name, shares, TrendFlag(newNav, storedNav)};
  SCDDFPUT(MasterDbf, kMasterNav, &newNav);
  SCDDFPUT(MasterDbf, kMasterTrend, before.trend);
  op.Check(!op.Failed() && SCDDRPUT(MasterDbf, &MasterRecNo, SC_UPDATE) == SC_SUCCESS, kMasterFile);
  return before;
}

void ReplaceFundRow(const MasterBefore& master, double newNav) {
  const LRESULT caret = SendDlgItemMessage(FundListWnd, kFundList, LB_GETCARETINDEX, 0, 0);
  SendDlgItemMessage(FundListWnd, kFundList, LB_DELETESTRING, static_cast<WPARAM>(caret), 0);
  const std::optional<FundDetails> details = ReadFundDetails(FirstWord(master.name));
  AddFundListRow(FundListWnd, master.name, newNav, master.shares, master.trend, details);
  // The new row takes the old one's place, except where another fund's name
  // differs from this one only in case: the rows then sort by their figures.
  // The fund entered stays selected either way.
  const std::string row =
      FundListRowText(master.name, newNav, master.shares, master.trend, details);
  SendDlgItemMessage(FundListWnd, kFundList, LB_SETCURSEL,
                     static_cast<WPARAM>(FundListRowOf(FundListWnd, row, caret)), 0);
}

void RefreshRegistry(const MasterBefore& master, double newNav) {
  SCDDRGET(MasterDbf, MasterRecNo);
  char storedNav[kStoredTextRoom] = {};
  SCDDFNGETS(MasterDbf, "nav", storedNav);
  SetDlgItemText(TransListWnd, kCurrentNavField, storedNav);

  const std::string cashValue = HoldingValueText(newNav, master.shares);
  SetDlgItemText(TransListWnd, kCashValueField, cashValue.c_str());
  ShowGrowth();
}

// Today's (date, NAV) into the fund's history, inside the operation. False
// when the history cannot be opened, or is damaged or not laid out as one
// (trouble says which): nothing of the entry is then to be stored.
bool AppendTodaysNav(UserOperation& op, const MasterBefore& master, double newNav,
                     FileTrouble* trouble) {
  const std::string stem = StemOf(FirstWord(master.name));
  if (!OpenNavPairToChange(stem, trouble)) return false;
  op.Check(AppendNavHistory(TodayText(), newNav) == SC_SUCCESS, stem + ".nav");
  CloseNavPair();
  return true;
}

}  // namespace

TNewNavDialog::TNewNavDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName), NavEdit(new TEdit(this, kNewNavEdit, 0)) {}

TNewNavDialog::~TNewNavDialog() {
  // Closed handles are -1: a 0 would name a live slot of the library.
  NavDbf = kNoHandle;
  NavNtx = kNoHandle;
  NavRecNo = 0;
  delete NavEdit;
}

void TNewNavDialog::SetupWindow() {
  TDialog::SetupWindow();
  std::string fileName;
  if (FundListWnd != nullptr) {
    CurrentFundFile = FirstWord(FundListCaretRow(FundListWnd));
    fileName = CurrentFundFile;
  } else if (TransListWnd != nullptr) {
    fileName = FileNameOf(CurrentFundFile);
  }

  MasterFound = !fileName.empty() && FindMasterRecord(fileName);
  if (!MasterFound) {
    // Nothing to propose and nowhere to store: only another fund's record
    // could be changed.
    Warn(HWindow, "The fund " + fileName + " has no master record.\nIts NAV cannot be changed.",
         "WARNING!!!", MB_ICONHAND);
    CloseWindow(IDCANCEL);
    return;
  }

  double nav = 0;
  SCDDFGET(MasterDbf, kMasterNav, &nav);
  const std::string proposed = ShownNumber(nav, 7, 2);
  SetDlgItemText(HWindow, kNewNavEdit, proposed.c_str());
  SelectAll(HWindow);
}

void TNewNavDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  if (!MasterFound) {
    TDialog::Cancel(msg);
    return;
  }

  char typed[kNavTextRoom] = {};
  GetDlgItemText(HWindow, kNewNavEdit, typed, kNavTextRoom);
  double newNav = 0;
  if (!ReadWholeNumber(typed, newNav)) {
    Warn(HWindow, "The NAV must be a number.\nPlease enter the NAV again.", "ERROR:  INVALID NAV",
         MB_ICONEXCLAMATION);
    SelectAll(HWindow);
    return;
  }
  // A NAV the record keeps as 0.00 or less is no price of a share; the
  // field holds at most 9999.99.
  const char* refusal = nullptr;
  if (!IsPositiveNav(newNav)) {
    refusal =
        "The NAV must be above 0 (0.01 or more once rounded to cents).\nPlease enter the "
        "NAV again.";
  } else if (!FitsNumericField(newNav, kNavField)) {
    refusal = "The NAV cannot be more than 9999.99.\nPlease enter the NAV again.";
  }
  if (refusal != nullptr) {
    Warn(HWindow, refusal, "ERROR:  INVALID NAV", MB_ICONEXCLAMATION);
    SelectAll(HWindow);
    return;
  }

  // The master record and the history entry are one operation; the opener
  // shows the new NAV only once both are on disk.
  UserOperation op;
  const MasterBefore master = StoreMasterNav(op, newNav);
  op.Describe("NAV " + ShownNumber(newNav, 7, 2) + " for " + FirstWord(master.name),
              FirstWord(master.name));
  FileTrouble trouble;
  if (!op.Failed() && !AppendTodaysNav(op, master, newNav, &trouble)) {
    op.Rollback();
    SCDDRGET(MasterDbf, MasterRecNo);
    if (trouble.kind != FileTrouble::kUnavailable) {
      ShowFileTrouble(HWindow, trouble);
      SelectAll(HWindow);
      return;
    }
    Warn(HWindow,
         "Unable to open the NAV history of fund " + FirstWord(master.name) +
             ".  The NAV was not stored.",
         "WARNING!", MB_ICONEXCLAMATION);
    SelectAll(HWindow);
    return;
  }
  if (!op.Commit()) {
    // The master record's buffer is as the file again; the user may retry.
    SCDDRGET(MasterDbf, MasterRecNo);
    op.TellUser(HWindow, "The NAV could not be stored in ");
    SelectAll(HWindow);
    return;
  }
  if (FundListWnd != nullptr) {
    ReplaceFundRow(master, newNav);
  } else if (TransListWnd != nullptr) {
    RefreshRegistry(master, newNav);
  }
  TDialog::Ok(msg);
}

void TNewNavDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  TDialog::Cancel(msg);
}
