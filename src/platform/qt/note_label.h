#pragma once
// A short note over the bottom of the main window's client area, such as
// where a print job went: it needs no answer, takes no focus and stops
// nothing; a click puts it away, and it goes by itself after a while.

#include <QLabel>

class QTimer;

namespace platform::qt {

class NoteLabel : public QLabel {
  Q_OBJECT
 public:
  explicit NoteLabel(QWidget* area);
  // Shows the text (in place of any note still up) along the area's bottom.
  void Show(const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Place();
  QTimer* timer_;
};

}  // namespace platform::qt
