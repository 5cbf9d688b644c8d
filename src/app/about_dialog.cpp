#include "app/about_dialog.h"

#include "app/app_ids.h"

TAboutDialog::TAboutDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kPictureButton, &TAboutDialog::ShowPicture);
}

TAboutDialog::~TAboutDialog() = default;

void TAboutDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  TDialog::Ok(msg);
}

// The picture dialog runs on top; however it ends, the about box ends too,
// and the desktop both uncovered is repainted at once.
void TAboutDialog::ShowPicture(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  HWND desktop = GetDesktopWindow();
  GetApplicationObject()->ExecDialog(new TPictureDialog(this, "DODLG"));
  TDialog::Ok(msg);
  UpdateWindow(desktop);
}

TPictureDialog::TPictureDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {}

TPictureDialog::~TPictureDialog() = default;

void TPictureDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  TDialog::Ok(msg);
}
