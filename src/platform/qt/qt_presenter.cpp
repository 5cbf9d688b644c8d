#include "platform/qt/qt_presenter.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/file_open_dialog.h"
#include "platform/qt/help_window.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/message_box.h"
#include "platform/qt/paint_target.h"
#include "platform/qt/picture_image.h"

namespace platform::qt {

QtPresenter::QtPresenter() = default;

QtPresenter::~QtPresenter() {
  if (hourglass_) QApplication::restoreOverrideCursor();
  // Owned dialogs first (a nested one goes with its owner), then the main window.
  const auto widgets = dialogs_.values();
  for (const QPointer<DialogWidget>& w : widgets) delete w.data();
  delete main_.data();
}

DialogWidget* QtPresenter::dialogWidget(const Window& dialog) const {
  return dialogs_.value(&dialog, nullptr);
}

DialogWidget* QtPresenter::activeDialogWidget() const {
  Window* active = ActiveDialog();
  return active != nullptr ? dialogWidget(*active) : nullptr;
}

QWidget* QtPresenter::WidgetOf(HWND window) const {
  for (Window* w = window; w != nullptr; w = w->parent) {
    if (w->kind == WindowKind::Dialog) {
      if (DialogWidget* d = dialogWidget(*w)) return d;
    }
    if (w->kind == WindowKind::Main) return main_;
  }
  if (DialogWidget* d = activeDialogWidget()) return d;
  return main_;
}

void QtPresenter::RunMainLoop(Window& mainWindow) {
  if (main_ == nullptr || &main_->model() != &mainWindow) {
    delete main_.data();
    main_ = new MainWindowWidget(mainWindow);
  }
  main_->SyncFromModel();
  main_->show();
  if (QuitPosted()) return;
  QEventLoop loop;
  mainLoop_ = &loop;
  loop.exec();
  mainLoop_ = nullptr;
  if (main_ != nullptr) {
    main_->AllowClose();
    main_->hide();
  }
}

DialogWidget* QtPresenter::EnsureDialog(Window& dialog) {
  if (DialogWidget* existing = dialogWidget(dialog)) return existing;
  auto* widget = new DialogWidget(dialog, WidgetOf(dialog.parent));
  dialogs_.insert(&dialog, widget);
  return widget;
}

void QtPresenter::RunModal(Window& dialog) {
  if (dialog.ended || !IsLive(&dialog)) return;
  DialogWidget* widget = EnsureDialog(dialog);
  widget->show();
  widget->raise();
  widget->activateWindow();
  widget->FocusFirstControl();
  QEventLoop loop;
  modalLoops_.insert(&dialog, &loop);
  if (!dialog.ended) loop.exec(QEventLoop::DialogExec);
  modalLoops_.remove(&dialog);
  if (DialogWidget* w = dialogWidget(dialog)) {
    w->AllowClose();
    w->hide();
  }
}

void QtPresenter::DialogEnded(Window& dialog, int) {
  if (QEventLoop* loop = modalLoops_.value(&dialog, nullptr)) loop->quit();
}

void QtPresenter::QuitRequested(int) {
  if (mainLoop_ != nullptr) mainLoop_->quit();
}

int QtPresenter::ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxDialog box(request, WidgetOf(request.owner));
  const bool waiting = hourglass_;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  int answer = box.Ask();
  if (waiting) QApplication::restoreOverrideCursor();
  return answer;
}

std::optional<std::string> QtPresenter::ChooseFile(HWND owner, const std::string& pattern) {
  FileDialogRequest request;
  request.owner = owner;
  request.pattern = pattern;
  return AskForFile(request);
}

std::optional<std::string> QtPresenter::AskForFile(const FileDialogRequest& request) {
  QFileDialog dialog(WidgetOf(request.owner), QString::fromUtf8(request.title.c_str()),
                     QDir::currentPath());
  PrepareFileDialog(dialog, request);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  // The path as the file system names it: absolute, case kept.
  return QFileInfo(files.first()).absoluteFilePath().toUtf8().toStdString();
}

std::optional<std::string> QtPresenter::ChooseFolder(HWND owner, const std::string& start) {
  const QString from = start.empty() ? QDir::currentPath() : QString::fromUtf8(start.c_str());
  QFileDialog dialog(WidgetOf(owner), QStringLiteral("Choose a Folder"), from);
  dialog.setObjectName(QStringLiteral("ChooseFolder"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // The toolkit's own dialog, as the file-open dialog is.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList folders = dialog.selectedFiles();
  if (folders.isEmpty()) return std::nullopt;
  return QFileInfo(folders.first()).absoluteFilePath().toUtf8().toStdString();
}

void QtPresenter::Beep(UINT) {
  ++beeps_;
  QApplication::beep();
}

void QtPresenter::CursorChanged(bool hourglass) {
  if (hourglass == hourglass_) return;
  hourglass_ = hourglass;
  if (hourglass) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtPresenter::ShowHelp(const HelpRequest& request) {
  if (request.command == HELP_QUIT) {
    if (help_) help_->close();
    return;
  }
  bool shown = false;
  if (!request.resolvedPath.empty()) {
    if (!help_) help_ = std::make_unique<HelpWindow>();
    shown = help_->Open(QString::fromUtf8(request.resolvedPath.c_str()));
  }
  if (!shown) {
    // The help engine reports a file it cannot show, in its own box.
    MessageBoxRequest problem;
    problem.owner = request.owner;
    problem.caption = "Help";
    problem.text = !request.problem.empty() ? request.problem
                                            : "Cannot find the help file " + request.file + ".";
    problem.style = MB_OK | MB_ICONEXCLAMATION;
    MessageBoxDialog box(problem, WidgetOf(request.owner));
    box.Ask();
  }
}

void QtPresenter::Drawn(Window& window, const Drawing& drawing) {
  QPainter* painter = PaintTarget::Current();
  if (painter == nullptr || window.kind != WindowKind::Main) return;
  const QString name = QString::fromStdString(drawing.bitmapName);
  auto it = bitmaps_.find(name);
  if (it == bitmaps_.end()) it = bitmaps_.insert(name, BitmapImage(drawing.bitmapName));
  if (it->isNull()) return;
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->drawImage(QRectF(drawing.x, drawing.y, drawing.width, drawing.height), *it,
                     QRectF(drawing.sourceX, drawing.sourceY, drawing.width, drawing.height));
}

void QtPresenter::Problem(const std::string& text) {
  std::fprintf(stderr, "tlvx: %s\n", text.c_str());
}

void QtPresenter::Note(const std::string& text) {
  if (main_ != nullptr) {
    main_->ShowNote(QString::fromUtf8(text.c_str()));
  } else {
    std::fprintf(stderr, "tlvx: %s\n", text.c_str());
  }
}

void QtPresenter::WindowCreated(Window&) {}

void QtPresenter::WindowShown(Window& window) {
  if (window.kind == WindowKind::Dialog) EnsureDialog(window);
  if (window.kind == WindowKind::Main && main_ != nullptr) main_->SyncFromModel();
}

void QtPresenter::DialogClosed(Window& dialog, int) {
  if (DialogWidget* w = dialogWidget(dialog)) {
    w->AllowClose();
    w->hide();
  }
}

void QtPresenter::WindowDestroyed(Window& window) {
  if (window.kind == WindowKind::Dialog) {
    if (DialogWidget* w = dialogs_.take(&window).data()) {
      w->AllowClose();
      w->hide();
      w->deleteLater();
    }
  } else if (window.kind == WindowKind::Main && main_ != nullptr && &main_->model() == &window) {
    main_->AllowClose();
    main_->hide();
    main_->deleteLater();
    main_ = nullptr;
  }
}

void QtPresenter::Changed(Window& window, Change what) {
  if (window.kind == WindowKind::Main) {
    if (main_ != nullptr && &main_->model() == &window) {
      // A new size comes from the window itself (its paint); nothing to mirror.
      if (what != Change::Geometry) main_->SyncFromModel();
    }
    return;
  }
  Window* dialog = window.kind == WindowKind::Dialog ? &window : window.parent;
  if (dialog == nullptr) return;
  if (DialogWidget* w = dialogWidget(*dialog)) w->Sync(window, what);
}

void QtPresenter::RepaintRequested(Window& window) {
  if (window.kind == WindowKind::Main && main_ != nullptr) main_->client()->update();
  // A control of a dialog is painted at once, as UpdateWindow paints: a
  // progress line changes while the program works and the loop waits.
  if (window.kind == WindowKind::Control && window.parent != nullptr) {
    if (DialogWidget* w = dialogWidget(*window.parent)) {
      if (QWidget* control = w->widgetOf(window)) control->repaint();
    }
  }
}

}  // namespace platform::qt
