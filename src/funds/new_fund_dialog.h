#pragma once
#include "platform/owl/owl.h"

// "Create New Fund" (template NEWFUND).
class TNewFundDialog : public TDialog {
 public:
  TNewFundDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TNewFundDialog() override;
  void Ok(RTMessage msg) override;
  void Cancel(RTMessage msg) override;

 private:
  void NameChanged(RTMessage msg);
  TEdit* NameEdit;
};
