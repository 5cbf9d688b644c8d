#pragma once
#include "platform/owl/owl.h"

// The about box (template ABOUTDLG); its picture button (kPictureButton) opens the
// picture dialog, and the about box closes with it.
class TAboutDialog : public TDialog {
 public:
  TAboutDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TAboutDialog() override;
  void Ok(RTMessage msg) override;

 private:
  void ShowPicture(RTMessage msg);
};

// The picture dialog with its greeting (template DODLG).
class TPictureDialog : public TDialog {
 public:
  TPictureDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TPictureDialog() override;
  void Ok(RTMessage msg) override;
};
