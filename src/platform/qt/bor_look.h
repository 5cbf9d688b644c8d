#pragma once
// The custom-control look, drawn with vector shapes so that it stays crisp
// at every scale factor: the chiselled grey dialog face, recessed shade
// panels, raised buttons and their standard OK and Cancel marks, and the
// message box icons.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace platform::qt {

inline const QColor kFaceGrey(192, 192, 192);
inline const QColor kShadowGrey(128, 128, 128);
inline const QColor kDarkEdge(64, 64, 64);

// The dialog face: light grey with a fine chiselled texture.
void PaintDialogFace(QPainter& painter, const QRectF& rect);
// A recessed panel: dark upper-left edge, white lower-right edge.
void PaintRecessedPanel(QPainter& painter, const QRectF& rect);
// A raised button body; pressed sinks it; the default button has a dark rim.
void PaintRaisedButton(QPainter& painter, const QRectF& rect, bool pressed, bool isDefault);
// A dotted focus frame.
void PaintFocusFrame(QPainter& painter, const QRectF& rect);
// The green check mark of an OK face, fitted into rect.
void PaintCheckMark(QPainter& painter, const QRectF& rect, bool enabled = true);
// The red cross of a Cancel face, fitted into rect.
void PaintCross(QPainter& painter, const QRectF& rect, bool enabled = true);

enum class MessageIcon { None, Stop, Exclamation, Asterisk, Question };
// The icon of a message box style (MB_ICON* bits).
MessageIcon MessageIconOf(unsigned style);
void PaintMessageIcon(QPainter& painter, const QRectF& rect, MessageIcon icon);

}  // namespace platform::qt
