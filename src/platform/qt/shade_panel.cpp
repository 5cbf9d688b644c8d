#include "platform/qt/shade_panel.h"

#include <QPainter>

#include "platform/qt/bor_look.h"
#include "platform/qt/dialog_fonts.h"

namespace platform::qt {

ShadePanel::ShadePanel(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
  setFont(BoldDialogFont());
  setFocusPolicy(Qt::NoFocus);
}

void ShadePanel::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void ShadePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintRecessedPanel(painter, rect());
  if (!caption_.isEmpty()) {
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(6, 4, -4, -2),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption_);
  }
}

}  // namespace platform::qt
