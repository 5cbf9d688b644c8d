#include "funds/fund_details_dialog.h"

#include <optional>
#include <string>

#include "books/user_operation.h"
#include "data/formatting.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/fund_name_cleaning.h"
#include "data/globals.h"
#include "funds/fund_list_rows.h"
#include "funds/funds_ids.h"

namespace {

// The fields are read whole and cut as their record fields keep them.
constexpr int kTextRoom = 256;
constexpr int kNameRoom = 13;
constexpr int kTrendRoom = 2;

std::string FieldOf(HWND dialog, int id, std::size_t width) {
  char text[kTextRoom] = {};
  GetDlgItemText(dialog, id, text, kTextRoom);
  return FieldText(CleanFullName(text), width);
}

// The fund's row shows its new details, and stays selected.
void ReplaceRow(const std::string& fileName, const FundDetails& details) {
  if (FundListWnd == nullptr || !FindMasterRecord(fileName)) return;
  char name[kNameRoom] = {};
  double nav = 0, shares = 0;
  char trend[kTrendRoom] = {};
  SCDDFGET(MasterDbf, kMasterName, name);
  SCDDFGET(MasterDbf, kMasterNav, &nav);
  SCDDFGET(MasterDbf, kMasterShares, &shares);
  SCDDFGET(MasterDbf, kMasterTrend, trend);
  const LRESULT caret = SendDlgItemMessage(FundListWnd, kFundList, LB_GETCARETINDEX, 0, 0);
  SendDlgItemMessage(FundListWnd, kFundList, LB_DELETESTRING, static_cast<WPARAM>(caret), 0);
  AddFundListRow(FundListWnd, name, nav, shares, trend, details);
  const std::string row = FundListRowText(name, nav, shares, trend, details);
  SendDlgItemMessage(FundListWnd, kFundList, LB_SETCURSEL,
                     static_cast<WPARAM>(FundListRowOf(FundListWnd, row, caret)), 0);
}

}  // namespace

TFundDetailsDialog::TFundDetailsDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {}

void TFundDetailsDialog::SetupWindow() {
  TDialog::SetupWindow();
  fileName_ = FundListWnd != nullptr ? FirstWord(FundListCaretRow(FundListWnd)) : std::string();
  SetDlgItemText(HWindow, kDetailsFileText, fileName_.c_str());
  SendDlgItemMessage(HWindow, kDetailsTitleEdit, EM_LIMITTEXT, kDetailsTitleWidth, 0);
  SendDlgItemMessage(HWindow, kDetailsTickerEdit, EM_LIMITTEXT, kDetailsTickerWidth, 0);
  // A fund without details is offered its name as its full name.
  const std::optional<FundDetails> details = ReadFundDetails(fileName_);
  const std::string title = details ? details->title : DetailsNameOf(fileName_);
  SetDlgItemText(HWindow, kDetailsTitleEdit, title.c_str());
  if (details) SetDlgItemText(HWindow, kDetailsTickerEdit, details->ticker.c_str());
}

void TFundDetailsDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  const FundDetails details{FieldOf(HWindow, kDetailsTitleEdit, kDetailsTitleWidth),
                            FieldOf(HWindow, kDetailsTickerEdit, kDetailsTickerWidth)};
  UserOperation op;
  op.Describe("Details of Fund " + fileName_, fileName_);
  FileTrouble trouble;
  if (!op.Check(StoreFundDetails(fileName_, details, &trouble), trouble.file) || !op.Commit()) {
    // The dialog stays open with what was typed.
    op.TellUser(HWindow, "The details of fund " + fileName_ + " could not be stored in ");
    return;
  }
  ReplaceRow(fileName_, details);
  TDialog::Ok(msg);
}

void TFundDetailsDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  TDialog::Cancel(msg);
}
