#pragma once
#include <string>

#include "platform/owl/owl.h"

// "Fund Details" (template FUNDDETAILS), from the fund list: the full name
// and ticker of the fund of the list's selected row.
class TFundDetailsDialog : public TDialog {
 public:
  TFundDetailsDialog(TWindowsObject* parent, LPCSTR resourceName);
  void SetupWindow() override;
  void Ok(RTMessage msg) override;
  void Cancel(RTMessage msg) override;

 private:
  std::string fileName_;  // "!abc.dbf"
};
