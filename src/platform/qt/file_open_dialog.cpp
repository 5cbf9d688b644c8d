#include "platform/qt/file_open_dialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace platform::qt {

void PrepareFileOpenDialog(QFileDialog& dialog, const QString& pattern) {
  dialog.setObjectName(QStringLiteral("FileOpen"));
  dialog.setWindowTitle(QStringLiteral("File Open"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters({QStringLiteral("Fund files (%1)").arg(pattern)});
  dialog.setViewMode(QFileDialog::Detail);
  // The toolkit's own dialog: size, type and date are shown whole beside
  // the name instead of cut to a few letters each.
  if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = files->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
  dialog.resize(dialog.size().expandedTo(QSize(760, 440)));
}

}  // namespace platform::qt
