#pragma once
#include "platform/owl/owl.h"

// "Enter New NAV" (template NEWNAV), from the fund list or the registry.
class TNewNavDialog : public TDialog {
 public:
  TNewNavDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TNewNavDialog() override;
  void SetupWindow() override;
  void Ok(RTMessage msg) override;
  void Cancel(RTMessage msg) override;

 private:
  TEdit* NavEdit;
  // The fund's master record was found when the dialog opened.
  bool MasterFound = false;
};
