#pragma once
#include "platform/owl/owl.h"

// The registry of one fund (template TRANSLIST).
class TTransListDialog : public TDialog {
 public:
  TTransListDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TTransListDialog() override;
  void SetupWindow() override;

 private:
  void HandleTransList(RTMessage msg);
  void AddTrans(RTMessage msg);
  void EditTrans(RTMessage msg);
  void DeleteTrans(RTMessage msg);
  void EditNav(RTMessage msg);
  void NavTrace(RTMessage msg);
  void Cancel(RTMessage msg) override;
  TListBox* TransList;
};
