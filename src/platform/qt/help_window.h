#pragma once
// The help window: shows the program's HTML help document at its index.

#include <QWidget>

class QTextBrowser;

namespace platform::qt {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow();
  // Loads the document and shows it at the anchor (its index by default).
  bool Open(const QString& path, const QString& anchor = QStringLiteral("index"));
  QTextBrowser* browser() const { return browser_; }

 private:
  void PlaceOnScreen();

  QTextBrowser* browser_;
};

}  // namespace platform::qt
