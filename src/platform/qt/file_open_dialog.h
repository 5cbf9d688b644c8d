#pragma once
// The file-open dialog of File/Open and the registry report: the files of
// the current directory matching the program's pattern, in a window large
// enough to read each file's name, size, type and date.

#include <QString>

class QFileDialog;

namespace platform::qt {

// Sets up dialog (made on the current directory) for pattern, e.g. "!*.dbf".
void PrepareFileOpenDialog(QFileDialog& dialog, const QString& pattern);

}  // namespace platform::qt
