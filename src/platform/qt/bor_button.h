#pragma once
// A push button in the custom-control look: raised grey with a standard OK
// or Cancel face, a picture face taken from the bitmap numbered 1000 above
// its id, or its own text with the mnemonic underlined.

#include <QAbstractButton>
#include <QImage>

namespace platform::qt {

enum class ButtonFace { Text, Ok, Cancel, Picture, BareBitmap };

class BorButton : public QAbstractButton {
  Q_OBJECT
 public:
  BorButton(ButtonFace face, const QString& text, QImage picture, QWidget* parent);

  ButtonFace face() const { return face_; }
  void setDefault(bool isDefault);
  bool isDefault() const { return default_; }
  // Whether the dark default rim is drawn now: on the push button that has
  // the focus, else on the window's default button.
  bool showsDefaultRim() const;
  // The letter after "&" in a text face (upper case); a null QChar when none.
  QChar mnemonicLetter() const;
  // The font the face's word is drawn in: bold, unless "Cancel" would then
  // not fit beside its mark on a button of this width (OK and Cancel faces).
  QFont wordFont() const;
  // The face's word: "OK", "Cancel", or the text without its "&".
  QString faceWord() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The rim moves with the focus: every push button of the window repaints.
  void UpdateWindowButtons();

  ButtonFace face_;
  QImage picture_;
  bool default_ = false;
};

}  // namespace platform::qt
