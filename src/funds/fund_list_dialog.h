#pragma once
#include "platform/owl/owl.h"

// "Current Available Mutual Funds" (template FUNDLIST).
class TFundListDialog : public TDialog {
 public:
  TFundListDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TFundListDialog() override;
  void SetupWindow() override;

 private:
  void Delete(RTMessage msg);
  void Add(RTMessage msg);
  void Nav(RTMessage msg);
  void Details(RTMessage msg);
  TListBox* FundList;
};
