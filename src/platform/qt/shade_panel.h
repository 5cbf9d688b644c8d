#pragma once
// A shaded frame: a recessed grey panel, with its caption (if any) in its
// upper left corner.

#include <QWidget>

namespace platform::qt {

class ShadePanel : public QWidget {
  Q_OBJECT
 public:
  ShadePanel(const QString& caption, QWidget* parent);
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace platform::qt
