#include "funds/new_fund_dialog.h"

#include <string>
#include <string_view>

#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/fund_name_cleaning.h"
#include "data/globals.h"
#include "funds/fund_list_rows.h"
#include "platform/bwcc/bwcc.h"

namespace {

constexpr int kNameEdit = 101;
// Room for six characters and the terminator.
constexpr int kNameRoom = 7;
constexpr int kRowNameWidth = 12;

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
    : TDialog(parent, resourceName), NameEdit(new TEdit(this, kNameEdit, 0)) {}

TNewFundDialog::~TNewFundDialog() {
  if (FundListWnd != nullptr) SendDlgItemMessage(FundListWnd, kFundList, LB_SETCURSEL, 0, 0);
  delete NameEdit;
}

void TNewFundDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;

  char typed[kNameRoom] = {};
  GetDlgItemText(HWindow, kNameEdit, typed, kNameRoom);
  CurrentFundFile = CleanFundName(typed);
  const std::string stem = "!" + CurrentFundFile;
  const std::string fileName = stem + ".dbf";

  if (FileExists(fileName)) {
    // The list gets no row and keeps its selection.
    FundListWnd = nullptr;
    Warn(HWindow,
         "The file " + fileName + " already exists!\nPlease select a different file name.");
  } else if (!CreateFundFiles(stem) || AppendMasterRecord(fileName) != 0) {
    // No master record for files that are not there, and no row for a
    // fund the master index does not hold.
    Warn(HWindow, "The files of fund " + fileName +
                      " could not be created.\nPlease select a different file name.");
  } else if (FundListWnd != nullptr) {
    std::string rowName = fileName;
    if (rowName.size() < kRowNameWidth) rowName.resize(kRowNameWidth, ' ');
    FormatFundRow(rowName, 0.0, 0.0, "=", FundListWnd);
  }
  TDialog::Ok(msg);
}

void TNewFundDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  TDialog::Cancel(msg);
}
