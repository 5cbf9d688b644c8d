#pragma once
// The program's pictures (resources) as Qt images.

#include <QIcon>
#include <QImage>
#include <string>

#include "platform/win/resources.h"

namespace platform::qt {

QImage ToImage(const Picture& picture);
// The bitmap or icon of that resource name; a null image when there is none.
QImage BitmapImage(const std::string& name);
QIcon IconOf(const std::string& name);

}  // namespace platform::qt
