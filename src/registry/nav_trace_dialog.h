#pragma once
#include "platform/owl/owl.h"

// "NAV Trace" (template GRAPHDLG): the NAV history of the registry's fund.
class TNavTraceDialog : public TDialog {
 public:
  TNavTraceDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TNavTraceDialog() override;
  void SetupWindow() override;
  void Ok(RTMessage msg) override;
  void Cancel(RTMessage msg) override;

 private:
  bool pairOpen_ = false;
};
