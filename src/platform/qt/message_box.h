#pragma once
// The message box: caption, icon, text and the buttons of its style, in the
// custom-control look (or plainer, for the system's own box). Answers with
// IDOK, IDCANCEL, IDYES, IDNO, IDABORT, IDRETRY or IDIGNORE.

#include <QDialog>
#include <QList>

#include "platform/qt/bor_look.h"
#include "platform/win/presenter.h"

namespace platform::qt {

class BorButton;

class MessageBoxDialog : public QDialog {
  Q_OBJECT
 public:
  MessageBoxDialog(const MessageBoxRequest& request, QWidget* owner);

  // Runs the box modally and returns the answer.
  int Ask();
  // The button that gives this answer; nullptr when the box has none.
  BorButton* button(int answer) const;
  MessageIcon icon() const { return icon_; }
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int EscapeAnswer() const;

  QString text_;
  MessageIcon icon_;
  bool custom_;
  QList<QPair<int, BorButton*>> buttons_;
  BorButton* defaultButton_ = nullptr;
};

}  // namespace platform::qt
