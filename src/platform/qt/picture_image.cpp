#include "platform/qt/picture_image.h"

namespace platform::qt {

QImage ToImage(const Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height)) {
    image.fill(Qt::transparent);
    return image;
  }
  for (int y = 0; y < picture.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.width; ++x) {
      line[x] = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
    }
  }
  return image;
}

QImage BitmapImage(const std::string& name) {
  const Picture* picture = ProgramResources().FindBitmap(name);
  return picture != nullptr ? ToImage(*picture) : QImage();
}

QIcon IconOf(const std::string& name) {
  const Picture* picture = ProgramResources().FindIcon(name);
  if (picture == nullptr) return QIcon();
  return QIcon(QPixmap::fromImage(ToImage(*picture)));
}

}  // namespace platform::qt
