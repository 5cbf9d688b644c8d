/*
 * Paints the pieces of the dialog look straight onto a caller's painter. The functions keep no
 * state between calls, and each one that changes the painter saves it first and restores it before
 * returning, so they can be called in any sequence. Panels and buttons share Bevel for their
 * edges, with antialiasing off to keep these sharp. Marks and icons turn it on and are laid out as
 * fractions of a centred square, so they scale with the rectangle they are given.
 */
#include "platform/qt/bor_look.h"

#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/win/windows.h"

namespace platform::qt {
namespace {

// One device pixel, in the painter's logical units.
qreal DevicePixel(const QPainter& painter) {
  // A ratio of 2 gives 0.5. Without a device, or with a ratio that is not positive, one logical
  // unit is used, which also avoids a division by zero.
  qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  return ratio > 0 ? 1.0 / ratio : 1.0;
}

// Fills two L-shaped bands inside r that meet on the diagonal at the top right and bottom left
// corners, so neither colour overlaps the other there. Swapping the two colours turns a raised
// edge into a sunken one.
void Bevel(QPainter& painter, const QRectF& r, qreal width, const QColor& upperLeft,
           const QColor& lowerRight) {
  QPainterPath ul;
  ul.moveTo(r.bottomLeft());
  ul.lineTo(r.topLeft());
  ul.lineTo(r.topRight());
  ul.lineTo(r.topRight() + QPointF(-width, width));
  ul.lineTo(r.topLeft() + QPointF(width, width));
  ul.lineTo(r.bottomLeft() + QPointF(width, -width));
  ul.closeSubpath();
  QPainterPath lr;
  lr.moveTo(r.topRight());
  lr.lineTo(r.bottomRight());
  lr.lineTo(r.bottomLeft());
  lr.lineTo(r.bottomLeft() + QPointF(width, -width));
  lr.lineTo(r.bottomRight() + QPointF(-width, -width));
  lr.lineTo(r.topRight() + QPointF(-width, width));
  lr.closeSubpath();
  painter.fillPath(ul, upperLeft);
  painter.fillPath(lr, lowerRight);
}

}  // namespace

void PaintDialogFace(QPainter& painter, const QRectF& rect) {
  painter.save();
  painter.fillRect(rect, kFaceGrey);
  // A fine chisel: a light and a dark device pixel side by side on a
  // diagonal lattice, like tiny engraved marks in the grey.
  const qreal px = DevicePixel(painter);
  const qreal step = 4.0;
  QColor light(214, 214, 214), dark(170, 170, 170);
  int row = 0;
  for (qreal y = rect.top() + 1; y < rect.bottom(); y += step, ++row) {
    // Odd rows start half a step further right. From a left edge of 0, even rows have marks at 1,
    // 5, 9 and odd rows at 3, 7, 11.
    qreal offset = (row % 2) ? step / 2 : 0;
    for (qreal x = rect.left() + 1 + offset; x < rect.right(); x += step) {
      painter.fillRect(QRectF(x, y, px, px), light);
      painter.fillRect(QRectF(x + px, y + px, px, px), dark);
    }
  }
  painter.restore();
}

void PaintRecessedPanel(QPainter& painter, const QRectF& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rect, kFaceGrey);
  // Rounds the edge to whole device pixels but never below one logical unit. At a ratio of 1.75 it
  // is two device pixels, about 1.14 units; at 1.25 one device pixel would be only 0.8, so 1.0 is
  // used.
  const qreal edge =
      std::max<qreal>(1.0, std::round(1.0 / DevicePixel(painter)) * DevicePixel(painter));
  Bevel(painter, rect, edge, kShadowGrey, Qt::white);
  painter.restore();
}

void PaintRaisedButton(QPainter& painter, const QRectF& rect, bool pressed, bool isDefault) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QRectF r = rect;
  // The outer rim: black, doubled for the default button.
  const qreal rim = isDefault ? 2.0 : 1.0;
  // The rim is what remains of this black fill after the grey is laid over the inset rectangle.
  // Together they cover all of rect, which BorButton relies on when it declares itself opaque.
  painter.fillRect(r, Qt::black);
  r.adjust(rim, rim, -rim, -rim);
  painter.fillRect(r, kFaceGrey);
  if (pressed) {
    // A pressed body has only a thin shadow at the upper left. Its lower right band is painted in
    // the face colour and so disappears.
    Bevel(painter, r, 1.0, kShadowGrey, kFaceGrey);
  } else {
    Bevel(painter, r, 2.0, Qt::white, kShadowGrey);
  }
  painter.restore();
}

void PaintFocusFrame(QPainter& painter, const QRectF& rect) {
  painter.save();
  QPen pen(Qt::black, 0, Qt::DotLine);
  // A cosmetic pen of width 0 stays one device pixel wide under any painter transform.
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  painter.restore();
}

void PaintCheckMark(QPainter& painter, const QRectF& rect, bool enabled) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const qreal s = std::min(rect.width(), rect.height());
  // The largest centred square keeps the tick's proportions in a rectangle of any shape. For a
  // side of 10 the stroke runs through (0.8, 5.5), (3.8, 8.5) and (9.5, 1.5).
  QRectF box(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
  QPainterPath tick;
  tick.moveTo(box.left() + s * 0.08, box.top() + s * 0.55);
  tick.lineTo(box.left() + s * 0.38, box.top() + s * 0.85);
  tick.lineTo(box.left() + s * 0.95, box.top() + s * 0.15);
  QColor green = enabled ? QColor(0, 140, 0) : kShadowGrey;
  // A disabled mark gets a fully transparent shadow, so only the flat grey stroke shows.
  QPen shadow(QColor(0, 0, 0, enabled ? 90 : 0), s * 0.22, Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
  painter.setPen(shadow);
  painter.drawPath(tick.translated(s * 0.05, s * 0.05));
  painter.setPen(QPen(green, s * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(tick);
  painter.restore();
}

void PaintCross(QPainter& painter, const QRectF& rect, bool enabled) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const qreal s = std::min(rect.width(), rect.height());
  QRectF box(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
  // The inset leaves room for the round caps. For a side of 10 the line ends lie 1.2 inside the
  // square and the caps reach 1 beyond them.
  box.adjust(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12);
  QColor red = enabled ? QColor(200, 0, 0) : kShadowGrey;
  // The shadow pass comes first so that the coloured strokes of the second pass cover it at the
  // crossing.
  for (int pass = 0; pass < 2; ++pass) {
    QPointF shift = pass == 0 ? QPointF(s * 0.05, s * 0.05) : QPointF(0, 0);
    QColor c = pass == 0 ? QColor(0, 0, 0, enabled ? 90 : 0) : red;
    painter.setPen(QPen(c, s * 0.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(box.topLeft() + shift, box.bottomRight() + shift);
    painter.drawLine(box.topRight() + shift, box.bottomLeft() + shift);
  }
  painter.restore();
}

MessageIcon MessageIconOf(unsigned style) {
  // The icon is a number within these four bits, not a set of flags: the exclamation value 0x30
  // contains the bits of both 0x10 and 0x20. The whole field is therefore compared, and button
  // bits such as those of MB_YESNO are masked off first.
  switch (style & 0xF0) {
    case MB_ICONHAND:
      return MessageIcon::Stop;
    case MB_ICONQUESTION:
      return MessageIcon::Question;
    case MB_ICONEXCLAMATION:
      return MessageIcon::Exclamation;
    case MB_ICONASTERISK:
      return MessageIcon::Asterisk;
    default:
      return MessageIcon::None;
  }
}

void PaintMessageIcon(QPainter& painter, const QRectF& rect, MessageIcon icon) {
  if (icon == MessageIcon::None) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const qreal s = std::min(rect.width(), rect.height());
  QRectF box(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(static_cast<int>(s * 0.62));
  painter.setFont(font);
  auto symbol = [&](const QString& text, const QColor& colour, QRectF area) {
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, text);
  };
  switch (icon) {
    case MessageIcon::Stop: {
      // A red octagon with a white bar: stop.
      QPolygonF octagon;
      for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts the corners in level pairs, so the octagon has a flat top
        // and bottom instead of standing on a point.
        qreal a = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
        octagon << box.center() + QPointF(std::cos(a), std::sin(a)) * (s * 0.5);
      }
      painter.setPen(QPen(QColor(110, 0, 0), s * 0.04));
      painter.setBrush(QColor(210, 20, 20));
      painter.drawPolygon(octagon);
      painter.fillRect(QRectF(box.left() + s * 0.2, box.center().y() - s * 0.09, s * 0.6, s * 0.18),
                       Qt::white);
      break;
    }
    case MessageIcon::Exclamation: {
      QPolygonF triangle;
      triangle << QPointF(box.center().x(), box.top() + s * 0.04)
               << QPointF(box.right() - s * 0.02, box.bottom() - s * 0.06)
               << QPointF(box.left() + s * 0.02, box.bottom() - s * 0.06);
      painter.setPen(
          QPen(QColor(120, 90, 0), s * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(QColor(255, 210, 40));
      painter.drawPolygon(triangle);
      // Lowering the top of the area by 0.2 moves the centred sign down by 0.1 of the side, into
      // the wider part of the triangle.
      symbol("!", Qt::black, box.adjusted(0, s * 0.2, 0, 0));
      break;
    }
    case MessageIcon::Asterisk:
    case MessageIcon::Question: {
      painter.setPen(QPen(QColor(0, 40, 120), s * 0.04));
      // The gradient's centre lies up and to the left of the disc's, which places the light spot
      // there.
      QRadialGradient fill(box.center() - QPointF(s * 0.15, s * 0.15), s * 0.7);
      fill.setColorAt(0, QColor(120, 170, 255));
      fill.setColorAt(1, QColor(20, 70, 190));
      painter.setBrush(fill);
      painter.drawEllipse(box.adjusted(s * 0.02, s * 0.02, -s * 0.02, -s * 0.02));
      symbol(icon == MessageIcon::Asterisk ? "i" : "?", Qt::white, box);
      break;
    }
    case MessageIcon::None:
      break;
  }
  painter.restore();
}

}  // namespace platform::qt
