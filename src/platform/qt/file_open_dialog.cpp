#include "platform/qt/file_open_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

#include "platform/win/presenter.h"

namespace platform::qt {

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  const QString pattern = QString::fromUtf8(request.pattern.c_str());
  dialog.setObjectName(request.save ? QStringLiteral("FileSave") : QStringLiteral("FileOpen"));
  dialog.setWindowTitle(QString::fromUtf8(request.title.c_str()));
  dialog.setNameFilters(
      {QStringLiteral("%1 (%2)").arg(QString::fromUtf8(request.filterName.c_str()), pattern)});
  if (request.save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without the pattern's ending gets it ("*.pdf": pdf).
    if (pattern.startsWith(QStringLiteral("*.")) && !pattern.contains(QLatin1Char(';')))
      dialog.setDefaultSuffix(pattern.mid(2));
    if (!request.proposed.empty()) {
      const QFileInfo proposed(QString::fromUtf8(request.proposed.c_str()));
      dialog.setDirectory(proposed.absolutePath());
      dialog.selectFile(proposed.fileName());
    }
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
  }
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
