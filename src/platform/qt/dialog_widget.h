#pragma once
// A dialog of the model shown as a top-level window: its controls placed at
// their template geometry (2 pixels per dialog unit at 100 %), in template
// (tab) order, in the custom-control look. A person's actions on the widgets
// go to the model as the platform's user actions; the model's changes come
// back through Sync.

#include <QHash>
#include <QWidget>

#include "platform/win/model.h"
#include "platform/win/presenter.h"

class QKeyEvent;
class QLineEdit;

namespace platform::qt {

class DialogWidget : public QWidget {
  Q_OBJECT
 public:
  DialogWidget(Window& dialog, QWidget* owner);

  Window& model() const { return *dialog_; }
  // The widget of control id; nullptr when there is none.
  QWidget* control(int id) const;
  QWidget* widgetOf(const Window& control) const;
  // Mirrors a change of the dialog or of one of its controls.
  void Sync(Window& window, Change what);
  // Brings deferred list changes up to date (lists are refilled in one go).
  void FlushLists();
  // Lets the window close without asking the model (the modal run ended).
  void AllowClose() { allowClose_ = true; }
  // Gives the focus to the first control that takes it, as a dialog opens.
  void FocusFirstControl();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The widget of a control, by its kind (dialog_controls.cpp).
  QWidget* CreateControl(Window& control);
  QWidget* NewButton(Window& control);
  QWidget* NewEdit(Window& control);
  QWidget* NewStatic(Window& control);
  QWidget* NewListBox(Window& control);
  QWidget* NewComboBox(Window& control);
  QWidget* NewChart(Window& control);
  void FollowTyping(QLineEdit* edit, int id);
  void SyncControl(Window& control, Change what);
  void SyncList(Window& list);
  void Act(const ActionResult& result);
  void ScheduleListFlush(Window& list);
  // Presses the button whose mnemonic a bare letter names; false when none.
  bool PressMnemonic(const QKeyEvent& key);

  Window* dialog_;
  QHash<const Window*, QWidget*> widgets_;
  QHash<int, QWidget*> byId_;
  QList<Window*> dirtyLists_;
  bool flushScheduled_ = false;
  bool allowClose_ = false;
  bool staticsPlaced_ = false;
};

}  // namespace platform::qt
