#pragma once
// Measures taken on the screenshots: where the ink of a text lies, where
// a panel's edge runs, how the lines of a wrapped text fill their width.
// Rectangles are in the widget's own (logical) pixels; the images may have
// more device pixels per logical one (200 %).

#include <QColor>
#include <QImage>
#include <QRect>
#include <vector>

namespace qt_testing {

// Text ink: black or nearly (the bevels' grey and the face are not ink).
bool IsInk(QColor c);
bool IsRed(QColor c);

// The device-pixel rectangle of a logical one.
QRect DeviceRect(const QImage& image, const QRect& logical);

// The box of the pixels of one kind within a logical rectangle, in device
// pixels; empty when there are none.
QRect InkBox(const QImage& image, const QRect& logical, bool (*kind)(QColor) = IsInk);

// The device rows of the first line of a colour met going down the column
// x from the logical row y; -1 when none is met before the image's end.
int FirstRowOf(const QImage& image, int x, int y, QColor colour);

// The lines of ink within a logical rectangle, top to bottom: each its
// device box.
std::vector<QRect> InkLines(const QImage& image, const QRect& logical);

}  // namespace qt_testing
