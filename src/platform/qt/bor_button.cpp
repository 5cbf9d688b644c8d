/*
 * Draws a dialog push button and decides when it wears the thick rim. paintEvent works from the
 * face fixed at construction: a bare bitmap is painted without a body, while the other faces get a
 * raised body first and then a picture, a mark with its word, or text on top. The rim depends on
 * the window's focus as well as on the button's own flag, so a focus change on one button repaints
 * every BorButton in the window.
 */
#include "platform/qt/bor_button.h"

#include <QFocusEvent>
#include <QKeySequence>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "platform/qt/bor_look.h"
#include "platform/qt/dialog_fonts.h"

namespace platform::qt {

BorButton::BorButton(ButtonFace face, const QString& text, QImage picture, QWidget* parent)
    : QAbstractButton(parent), face_(face), picture_(std::move(picture)) {
  setText(text);
  setFont(BoldDialogFont());
  if (face_ == ButtonFace::Text) {
    QKeySequence mnemonic = QKeySequence::mnemonic(text);
    if (!mnemonic.isEmpty()) setShortcut(mnemonic);
  }
  // An opaque widget must paint all of its pixels. The raised body fills the whole rectangle, but
  // a bare bitmap can leave strips beside it, where the parent's background has to show through.
  setAttribute(Qt::WA_OpaquePaintEvent, face_ != ButtonFace::BareBitmap);
}

// Sets the flag on this button alone. If two buttons carry it, both draw the rim while no push
// button has the focus, so the caller clears the old default.
void BorButton::setDefault(bool isDefault) {
  default_ = isDefault;
  update();
}

QString BorButton::faceWord() const {
  switch (face_) {
    case ButtonFace::Ok:
      return QStringLiteral("OK");
    case ButtonFace::Cancel:
      return QStringLiteral("Cancel");
    case ButtonFace::Text: {
      QString word = text();
      // Removes an ampersand unless another one follows it: "&Save" becomes "Save", and "A&&B"
      // becomes "A&B".
      word.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      return word;
    }
    default:
      return QString();
  }
}

namespace {

constexpr qreal kFaceInset = 3;   // rim and bevel around the face
constexpr qreal kFaceMargin = 4;  // bare face kept between the bevel and mark or word
constexpr qreal kMarkGap = 2;     // between the mark and its word
constexpr qreal kLeastMark = 7;   // the smallest mark that still reads

}  // namespace

QChar BorButton::mnemonicLetter() const {
  if (face_ != ButtonFace::Text) return QChar();
  const QString t = text();
  // Stopping one short of the end means a trailing ampersand has no letter to mark and yields a
  // null QChar.
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != QLatin1Char('&')) continue;
    if (t[i + 1] == QLatin1Char('&')) {
      ++i;  // "&&" is a plain ampersand
      continue;
    }
    return t[i + 1].toUpper();
  }
  return QChar();
}

QFont BorButton::wordFont() const {
  // Weights are set explicitly: a painter's font takes what it leaves unset
  // from the widget's (bold) font.
  QFont bold = DialogFont();
  bold.setWeight(QFont::Bold);
  if (face_ != ButtonFace::Ok && face_ != ButtonFace::Cancel) return bold;
  const qreal room = width() - 2 * kFaceInset - 2 * kFaceMargin;
  // Measured on the longer standard word, so that OK and Cancel side by side
  // are drawn alike.
  const qreal word = QFontMetricsF(bold).horizontalAdvance(QStringLiteral("Cancel"));
  // With the constants above, bold needs a width of the bold word plus 23: a 40 unit "Cancel"
  // stays bold from a width of 63 upwards.
  const qreal need = kLeastMark + kMarkGap + word;
  if (need <= room) return bold;
  QFont regular = DialogFont();
  regular.setWeight(QFont::Normal);
  return regular;
}

// A focused push button takes the rim from the default button. When the focus is on another kind
// of widget, on a bare bitmap or nowhere, the rim falls back to the flag.
bool BorButton::showsDefaultRim() const {
  if (face_ == ButtonFace::BareBitmap) return false;
  QWidget* focus = window()->focusWidget();
  auto* focused = qobject_cast<const BorButton*>(focus);
  if (focused != nullptr && focused->face() != ButtonFace::BareBitmap) return focused == this;
  return default_;
}

void BorButton::UpdateWindowButtons() {
  const QList<BorButton*> buttons = window()->findChildren<BorButton*>();
  for (BorButton* button : buttons) button->update();
}

void BorButton::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  UpdateWindowButtons();
}

void BorButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  UpdateWindowButtons();
}

void BorButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF whole = rect();
  const bool down = isDown();
  // A pressed button moves its contents one unit right and down, while the body stays in place.
  const qreal shift = down ? 1.0 : 0.0;
  if (face_ == ButtonFace::BareBitmap) {
    if (!picture_.isNull()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      QSizeF size = QSizeF(picture_.size()).scaled(whole.size(), Qt::KeepAspectRatio);
      QRectF target(whole.center().x() - size.width() / 2 + shift,
                    whole.center().y() - size.height() / 2 + shift, size.width(), size.height());
      painter.drawImage(target, picture_);
    }
    if (hasFocus()) PaintFocusFrame(painter, whole.adjusted(0.5, 0.5, -1, -1));
    return;
  }
  PaintRaisedButton(painter, whole, down, showsDefaultRim());
  QRectF inner = whole.adjusted(kFaceInset + shift, kFaceInset + shift, -kFaceInset + shift,
                                -kFaceInset + shift);
  QRectF focusRect;
  switch (face_) {
    case ButtonFace::Picture: {
      // The bitmap is the face: it fills the button within its rim.
      QRectF face = whole.adjusted(1 + shift, 1 + shift, -1 + shift, -1 + shift);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      // A null picture has size 0 by 0, for which scaled returns the full face size, so the focus
      // frame still gets a usable rectangle.
      QSizeF size = QSizeF(picture_.size()).scaled(face.size(), Qt::KeepAspectRatio);
      QRectF target(face.center().x() - size.width() / 2, face.center().y() - size.height() / 2,
                    size.width(), size.height());
      if (!picture_.isNull()) painter.drawImage(target, picture_);
      focusRect = target.adjusted(2, 2, -2, -2);
      break;
    }
    case ButtonFace::Ok:
    case ButtonFace::Cancel: {
      // The mark beside the word, the pair centred on the face.
      const QFont face = wordFont();
      painter.setFont(face);
      QFontMetricsF metrics(face);
      const QString word = faceWord();
      const qreal gap = kMarkGap;
      const qreal room = inner.width() - 2 * kFaceMargin;
      // The mark takes the room the word leaves, from 7 up to 60 percent of the face height,
      // capped at 14. With 61 units of room, a 40 unit word and a height of 20, the 19 left over
      // become 12. The inner max keeps the upper bound from dropping below 7 on a low button,
      // which std::clamp requires.
      const qreal mark = std::clamp(room - metrics.horizontalAdvance(word) - gap, kLeastMark,
                                    std::max(kLeastMark, std::min(inner.height() * 0.6, 14.0)));
      const qreal textWidth = metrics.horizontalAdvance(word);
      const qreal total = mark + gap + textWidth;
      qreal left = inner.center().x() - total / 2;
      QRectF markRect(left, inner.center().y() - mark / 2, mark, mark);
      if (face_ == ButtonFace::Ok) {
        PaintCheckMark(painter, markRect, isEnabled());
      } else {
        PaintCross(painter, markRect, isEnabled());
      }
      // The two spare units and TextDontClip keep the last letter whole when the measured width is
      // slightly short.
      QRectF textRect(markRect.right() + gap, inner.top(), textWidth + 2, inner.height());
      painter.setPen(isEnabled() ? Qt::black : kShadowGrey);
      painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, word);
      focusRect = inner.adjusted(0, 1, 0, -1);
      break;
    }
    case ButtonFace::Text: {
      painter.setFont(font());
      painter.setPen(isEnabled() ? Qt::black : kShadowGrey);
      painter.drawText(inner, Qt::AlignCenter | Qt::TextShowMnemonic, text());
      QFontMetricsF metrics(font());
      // Measured without the mnemonic's ampersand, which is not drawn; counting it would make the
      // focus frame too wide.
      qreal w = metrics.horizontalAdvance(faceWord());
      focusRect = QRectF(inner.center().x() - w / 2 - 2, inner.center().y() - metrics.height() / 2,
                         w + 4, metrics.height());
      break;
    }
    case ButtonFace::BareBitmap:
      break;
  }
  if (hasFocus() && focusRect.isValid()) PaintFocusFrame(painter, focusRect);
}

}  // namespace platform::qt
