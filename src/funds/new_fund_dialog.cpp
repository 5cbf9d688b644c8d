#include "funds/new_fund_dialog.h"

#include <string>
#include <string_view>

#include "books/user_operation.h"
#include "data/formatting.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/fund_name_cleaning.h"
#include "data/globals.h"
#include "funds/fund_list_rows.h"
#include "funds/funds_ids.h"
#include "platform/bwcc/bwcc.h"

namespace {

// Room for six characters and the terminator.
constexpr int kNameRoom = 7;
// The name as typed, whole: the fund's full name.
constexpr int kTypedRoom = 256;
constexpr int kRowNameWidth = 12;

std::string TypedName(HWND dialog) {
  char typed[kTypedRoom] = {};
  GetDlgItemText(dialog, kFundNameEdit, typed, kTypedRoom);
  return typed;
}

// The fund's file name as the name typed gives it: cut to six characters,
// with the characters a file name cannot take replaced.
std::string FileNameOfTyped(HWND dialog) {
  char typed[kNameRoom] = {};
  GetDlgItemText(dialog, kFundNameEdit, typed, kNameRoom);
  return "!" + CleanFundName(typed) + ".dbf";
}

bool FileExists(const std::string& fileName) {
  OFSTRUCT info{};
  return OpenFile(fileName.c_str(), &info, OF_EXIST) >= 0;
}

void Warn(HWND owner, const std::string& text) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), "WARNING!!!", MB_OK | MB_ICONHAND);
}

}  // namespace

TNewFundDialog::TNewFundDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName), NameEdit(new TEdit(this, kFundNameEdit, 0)) {
  BindChild<TNewFundDialog>(kFundNameEdit, &TNewFundDialog::NameChanged);
}

TNewFundDialog::~TNewFundDialog() {
  if (FundListWnd != nullptr) SendDlgItemMessage(FundListWnd, kFundList, LB_SETCURSEL, 0, 0);
  delete NameEdit;
}

void TNewFundDialog::NameChanged(RTMessage msg) {
  if (msg.LP.Hi != EN_CHANGE) return;
  // Says before OK when the name was cut or changed to make the file name;
  // the fund keeps the name as typed as its full name.
  const std::string typed = TypedName(HWindow);
  const std::string fileName = FileNameOfTyped(HWindow);
  const std::string note =
      typed.empty() || fileName == "!" + typed + ".dbf" ? std::string() : "Kept as " + fileName;
  SetDlgItemText(HWindow, kFundFileNote, note.c_str());
}

void TNewFundDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;

  const std::string fullName = FieldText(CleanFullName(TypedName(HWindow)), kDetailsTitleWidth);
  char typed[kNameRoom] = {};
  GetDlgItemText(HWindow, kFundNameEdit, typed, kNameRoom);
  CurrentFundFile = CleanFundName(typed);
  const std::string stem = "!" + CurrentFundFile;
  const std::string fileName = stem + ".dbf";

  // Any one of the fund's four files there already takes the name: the new
  // fund would be booked against another's history or index.
  std::string existing;
  for (const char* extension : {".dbf", ".ntx", ".nav", ".nax"}) {
    if (existing.empty() && FileExists(stem + extension)) existing = stem + extension;
  }
  if (!existing.empty()) {
    // The list gets no row and keeps its selection.
    FundListWnd = nullptr;
    Warn(HWindow,
         "The file " + existing + " already exists!\nPlease select a different file name.");
    TDialog::Ok(msg);
    return;
  }
  // The four files, the master record and the fund's details are one
  // operation: no master record for files that are not there, no files
  // without their record, and no row for a fund the books do not hold.
  UserOperation op;
  op.Describe("New Fund " + fileName, fileName);
  FileTrouble trouble;
  if (!CreateFundFiles(stem)) {
    op.Rollback();
    Warn(HWindow, "The files of fund " + fileName +
                      " could not be created.\nPlease select a different file name.");
  } else if (!op.Check(AppendMasterRecord(fileName) == SC_SUCCESS, kMasterFile) ||
             !op.Check(StoreFundDetails(fileName, FundDetails{fullName, ""}, &trouble),
                       trouble.file) ||
             !op.Commit()) {
    op.TellUser(HWindow, "The fund " + fileName + " could not be stored in ");
  } else if (FundListWnd != nullptr) {
    std::string rowName = fileName;
    if (rowName.size() < kRowNameWidth) rowName.resize(kRowNameWidth, ' ');
    AddFundListRow(FundListWnd, rowName, 0.0, 0.0, "=", FundDetails{fullName, ""});
  }
  TDialog::Ok(msg);
}

void TNewFundDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  TDialog::Cancel(msg);
}
