#include "platform/qt/note_label.h"

#include <QTimer>
#include <algorithm>

namespace platform::qt {
namespace {

constexpr int kMargin = 8;
constexpr int kShownMilliseconds = 12000;

}  // namespace

NoteLabel::NoteLabel(QWidget* area) : QLabel(area), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("note"));
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::Box);
  setMargin(6);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
  setPalette(colours);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void NoteLabel::Show(const QString& text) {
  setText(text);
  Place();
  show();
  raise();
  timer_->start(kShownMilliseconds);
}

void NoteLabel::Place() {
  const QWidget* area = parentWidget();
  const int width = area->width() - 2 * kMargin;
  setFixedWidth(std::max(width, 80));
  adjustSize();
  move(kMargin, std::max(0, area->height() - height() - kMargin));
}

void NoteLabel::mousePressEvent(QMouseEvent*) {
  timer_->stop();
  hide();
}

}  // namespace platform::qt
