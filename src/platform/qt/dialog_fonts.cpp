/*
 * Builds the dialog fonts afresh at each call, with sizes in pixels so that the screen's
 * resolution does not alter the layout.
 */
#include "platform/qt/dialog_fonts.h"

#include <QFontMetricsF>

namespace platform::qt {

QFont DialogFont() {
  QFont font("DejaVu Sans");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  return font;
}

QFont BoldDialogFont() {
  QFont font = DialogFont();
  font.setBold(true);
  return font;
}

QFont FixedFont() {
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(13);
  // Pad the advance to exactly 8 pixels, whatever the face's own width.
  qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
  // An advance of 7.8 gets 0.2 of spacing per character. A face that is too wide is first set one
  // pixel smaller and measured again; its spacing may then be negative.
  if (advance > 0 && advance < kFixedCharWidth) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, kFixedCharWidth - advance);
  } else if (advance > kFixedCharWidth) {
    font.setPixelSize(12);
    advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, kFixedCharWidth - advance);
  }
  return font;
}

}  // namespace platform::qt
