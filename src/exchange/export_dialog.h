#pragma once
// The export dialog (template EXPORT): the folder the books go into, a new
// folder named after today proposed, typed or chosen with Browse in the
// folder chooser. OK exports, or says why not and stays open.

#include "platform/owl/owl.h"

class TExportDialog : public TDialog {
 public:
  TExportDialog(TWindowsObject* parent, LPCSTR resourceName);
  void SetupWindow() override;
  void Ok(RTMessage msg) override;

 private:
  void Browse(RTMessage msg);
};
