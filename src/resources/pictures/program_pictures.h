#pragma once
// The program's pictures, painted by code at their resource sizes.

#include "platform/win/resources.h"

namespace pictures {

// "KDXBMP", 375 x 200: the main window's picture.
platform::Picture MainWindowPicture();
// "KDX", 32 x 32: the main window's icon.
platform::Picture LedgerIcon();
// "KDXICO", 32 x 32: the second icon of the resources.
platform::Picture CoinIcon();
// "#1853", 32 x 32: the face of the about box's picture button.
platform::Picture SunButtonPicture();
// "#1954", 137 x 151: the picture dialog's beach scene.
platform::Picture BeachPicture();

}  // namespace pictures
