/*
 * Scans screenshots pixel by pixel and returns boxes or rows in device pixels. Logical input is
 * scaled by the image's device pixel ratio first, and the colour tests decide which pixels count.
 */
#include "screenshot_measures.h"

#include <algorithm>

namespace qt_testing {

bool IsInk(QColor c) {
  return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

bool IsRed(QColor c) {
  return c.red() > 140 && c.green() < 90 && c.blue() < 90;
}

QRect DeviceRect(const QImage& image, const QRect& logical) {
  const qreal dpr = image.devicePixelRatio();
  // At a ratio of 2, a logical 20 by 8 box at (10, 5) becomes 40 by 16 at (20, 10).
  return QRect(qRound(logical.x() * dpr), qRound(logical.y() * dpr), qRound(logical.width() * dpr),
               qRound(logical.height() * dpr));
}

QRect InkBox(const QImage& image, const QRect& logical, bool (*kind)(QColor)) {
  // Clipped to the image, so pixelColor is not asked for points outside it.
  const QRect area = DeviceRect(image, logical) & image.rect();
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (kind(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

int FirstRowOf(const QImage& image, int x, int y, QColor colour) {
  const qreal dpr = image.devicePixelRatio();
  const int column = qRound(x * dpr);
  for (int row = qRound(y * dpr); row < image.height(); ++row) {
    if (image.pixelColor(column, row) == colour) return row;
  }
  return -1;
}

std::vector<QRect> InkLines(const QImage& image, const QRect& logical) {
  const QRect area = DeviceRect(image, logical) & image.rect();
  std::vector<QRect> lines;
  QRect line;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRect row;
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsInk(image.pixelColor(x, y))) row |= QRect(x, y, 1, 1);
    }
    // A row without ink ends a line: ink in rows 3 to 9 and 11 to 17 gives two boxes.
    if (!row.isEmpty()) {
      line |= row;
    } else if (!line.isEmpty()) {
      lines.push_back(line);
      line = QRect();
    }
  }
  // A line that touches the area's bottom has no blank row after it to end it.
  if (!line.isEmpty()) lines.push_back(line);
  return lines;
}

}  // namespace qt_testing
