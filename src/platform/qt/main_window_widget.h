#pragma once
// The program's main window: its menu with mnemonics, its icon, and the
// client area in the window class's background colour, on which the
// program's own Paint draws.

#include <QMainWindow>

#include "platform/win/model.h"

namespace platform::qt {

class ClientArea : public QWidget {
  Q_OBJECT
 public:
  ClientArea(Window& main, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Window* main_;
  bool shown_ = false;  // painted once
};

class NoteLabel;

class MainWindowWidget : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindowWidget(Window& main);

  Window& model() const { return *main_; }
  ClientArea* client() const { return client_; }
  // Rebuilds title, icon and menu from the model.
  void SyncFromModel();
  void AllowClose() { allowClose_ = true; }
  // The menu command's action, for keyboard and tests; nullptr when none.
  QAction* commandAction(int commandId) const;
  // A short note over the client area that needs no answer.
  void ShowNote(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();

  Window* main_;
  ClientArea* client_;
  NoteLabel* note_ = nullptr;
  std::string builtMenu_;
  bool allowClose_ = false;
};

}  // namespace platform::qt
