// The about box and the picture dialog it opens.

#include "app/app_ids.h"
#include "resources/program_templates.h"
#include "resources/template_parts.h"

namespace resources {

void AddAppTemplates(platform::ResourceSet& set) {
  platform::DialogTemplate about =
      Dialog("ABOUTDLG", "About TALLIVEX for Windows", 18, 18, 184, 129);
  about.controls = {
      GroupShade(kAboutShade, "", 9, 5, 166, 84),
      LeftText(-1, "TALLIVEX For Windows", 53, 12, 78, 8),
      LeftText(-1, "Version 1.10", 71, 26, 41, 8),
      LeftText(-1, "Portfolio bookkeeping", 52, 40, 80, 8),
      LeftText(-1, "for mutual fund investors", 34, 54, 115, 8),
      BorButton(IDOK, "Button", BS_PUSHBUTTON | WS_TABSTOP, 76, 102, 32, 20),
      BorButton(kPictureButton, "", BS_PUSHBUTTON | WS_BORDER, 23, 12, 16, 16),
  };
  set.dialogs.push_back(about);

  platform::DialogTemplate picture = Dialog("DODLG", "Hello!", 105, 18, 83, 131);
  picture.controls = {
      BorButton(IDOK, "Button", BS_PUSHBUTTON | WS_TABSTOP, 25, 106, 32, 20),
      BorButton(kHelloPicture, "Button", BBS_BITMAP, 8, 5, 69, 75),
      LeftText(-1, "Yo, Dudes!", 23, 88, 37, 8),
  };
  set.dialogs.push_back(picture);
}

}  // namespace resources
