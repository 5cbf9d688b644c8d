#include "platform/qt/message_box.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/bor_button.h"
#include "platform/qt/dialog_fonts.h"
#include "platform/qt/dialog_window_flags.h"
#include "platform/qt/minimised_modal.h"
#include "platform/win/message_box_style.h"

namespace platform::qt {
namespace {

struct Choice {
  int answer;
  ButtonFace face;
  const char* text;
  const char* name;
};

QList<Choice> ChoicesOf(UINT style) {
  switch (style & 0x0F) {
    case MB_OKCANCEL:
      return {{IDOK, ButtonFace::Ok, "OK", "answer_ok"},
              {IDCANCEL, ButtonFace::Cancel, "Cancel", "answer_cancel"}};
    case 2:  // abort, retry, ignore
      return {{IDABORT, ButtonFace::Text, "&Abort", "answer_abort"},
              {IDRETRY, ButtonFace::Text, "&Retry", "answer_retry"},
              {IDIGNORE, ButtonFace::Text, "&Ignore", "answer_ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, ButtonFace::Text, "&Yes", "answer_yes"},
              {IDNO, ButtonFace::Text, "&No", "answer_no"},
              {IDCANCEL, ButtonFace::Cancel, "Cancel", "answer_cancel"}};
    case MB_YESNO:
      return {{IDYES, ButtonFace::Text, "&Yes", "answer_yes"},
              {IDNO, ButtonFace::Text, "&No", "answer_no"}};
    case 5:  // retry, cancel
      return {{IDRETRY, ButtonFace::Text, "&Retry", "answer_retry"},
              {IDCANCEL, ButtonFace::Cancel, "Cancel", "answer_cancel"}};
    default:
      return {{IDOK, ButtonFace::Ok, "OK", "answer_ok"}};
  }
}

constexpr int kIconSize = 40;
constexpr int kMarginLeft = 18, kMarginTop = 20, kMarginRight = 24, kMarginBottom = 14;
constexpr int kIconSpace = kIconSize + 16;

// The widest the box's text may run before it wraps: a readable line of
// about 60 characters of its font, within the screen.
constexpr int kReadableCharacters = 60;

int WrapWidth(const QWidget* owner, const QFont& font) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const int available = screen != nullptr ? screen->availableGeometry().width() : 1024;
  const int readable = QFontMetrics(font).averageCharWidth() * kReadableCharacters;
  return std::max(200,
                  std::min(readable, available * 9 / 10 - kIconSpace - kMarginLeft - kMarginRight));
}

int LinesAt(const QFontMetrics& metrics, const QString& text, int width) {
  const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
  return std::max(1, (bounds.height() + metrics.leading()) / metrics.lineSpacing());
}

// The width at which a text that must wrap fills its lines alike: as
// narrow as it can be without taking another line, so that no word is
// left alone on the last one.
int BalancedWidth(const QFontMetrics& metrics, const QString& text, int room) {
  const int lines = LinesAt(metrics, text, room);
  const int natural = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text).width();
  int width = std::min(room, natural / lines + 1);
  while (width < room && LinesAt(metrics, text, width) > lines) width += 4;
  return std::min(width, room);
}

// Room for the caption in the title bar, beside the window's own buttons.
int CaptionWidth(const QString& caption) {
  QFont title = QGuiApplication::font();
  title.setBold(true);
  return QFontMetrics(title).horizontalAdvance(caption) + 96;
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(const MessageBoxRequest& request, QWidget* owner)
    : QDialog(owner, kDialogWindowFlags),
      text_(QString::fromUtf8(request.text.c_str())),
      icon_(MessageIconOf(request.style)),
      custom_(request.customControls) {
  setObjectName(QStringLiteral("MessageBox"));
  setWindowTitle(QString::fromUtf8(request.caption.c_str()));
  setModal(true);
  RestoreWhenMinimised(this);
  setFont(DialogFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kFaceGrey);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);

  auto* label = new QLabel(text_, this);
  label->setObjectName(QStringLiteral("message_text"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const int textRoom = WrapWidth(owner, label->font());
  if (label->sizeHint().width() > textRoom) {
    label->setWordWrap(true);
    label->setFixedWidth(BalancedWidth(label->fontMetrics(), text_, textRoom));
  }

  auto* top = new QHBoxLayout;
  top->setSpacing(16);
  if (icon_ != MessageIcon::None) top->addSpacing(kIconSpace);
  top->addWidget(label, 1);

  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  row->addStretch(1);
  const QList<Choice> choices = ChoicesOf(request.style);
  for (const Choice& choice : choices) {
    auto* button = new BorButton(choice.face, QString::fromLatin1(choice.text), QImage(), this);
    button->setObjectName(QString::fromLatin1(choice.name));
    button->setFixedSize(32 * kPixelsPerUnit, 20 * kPixelsPerUnit);
    button->setFocusPolicy(Qt::StrongFocus);
    const int answer = choice.answer;
    connect(button, &QAbstractButton::clicked, this, [this, answer] { done(answer); });
    buttons_.append({answer, button});
    row->addWidget(button);
  }
  row->addStretch(1);
  // The default button (MB_DEFBUTTON2 names the second) takes the rim and
  // the focus, so that Enter alone answers with it.
  const int defaultIndex = DefaultButtonIndex(request.style);
  if (defaultIndex < buttons_.size()) {
    defaultButton_ = buttons_[defaultIndex].second;
    defaultButton_->setDefault(true);
    defaultButton_->setFocus();
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom);
  layout->setSpacing(18);
  layout->addLayout(top);
  layout->addLayout(row);
  // The box is at least as wide as its caption needs.
  const int captionRoom = CaptionWidth(windowTitle()) - kMarginLeft - kMarginRight;
  layout->addSpacerItem(new QSpacerItem(captionRoom, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

BorButton* MessageBoxDialog::button(int answer) const {
  for (const auto& pair : buttons_) {
    if (pair.first == answer) return pair.second;
  }
  return nullptr;
}

int MessageBoxDialog::Ask() {
  if (defaultButton_ != nullptr) defaultButton_->setFocus();
  return exec();
}

int MessageBoxDialog::EscapeAnswer() const {
  // Escape and Close give Cancel when there is one, OK in a box with only OK.
  if (button(IDCANCEL) != nullptr) return IDCANCEL;
  if (buttons_.size() == 1 && buttons_.first().first == IDOK) return IDOK;
  return 0;
}

void MessageBoxDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (int answer = EscapeAnswer()) done(answer);
    return;
  }
  // A button's letter answers the box, with Alt or without.
  if (!(event->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier)) && event->text().size() == 1) {
    const QChar letter = event->text()[0].toUpper();
    for (const auto& pair : buttons_) {
      if (!letter.isNull() && pair.second->mnemonicLetter() == letter) {
        done(pair.first);
        return;
      }
    }
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    for (const auto& pair : buttons_) {
      if (pair.second->hasFocus()) {
        done(pair.first);
        return;
      }
    }
    for (const auto& pair : buttons_) {
      if (pair.second == defaultButton_) {
        done(pair.first);
        return;
      }
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void MessageBoxDialog::closeEvent(QCloseEvent* event) {
  if (result() != 0) {
    event->accept();
    return;
  }
  if (int answer = EscapeAnswer()) {
    event->ignore();
    done(answer);
    return;
  }
  event->ignore();
}

void MessageBoxDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (custom_) {
    PaintDialogFace(painter, rect());
  } else {
    painter.fillRect(rect(), QColor(236, 236, 236));
  }
  if (icon_ != MessageIcon::None) {
    auto* label = findChild<QLabel*>(QStringLiteral("message_text"));
    qreal centreY = label != nullptr ? label->geometry().center().y() : 38;
    PaintMessageIcon(painter, QRectF(18, centreY - kIconSize / 2.0, kIconSize, kIconSize), icon_);
  }
}

}  // namespace platform::qt
