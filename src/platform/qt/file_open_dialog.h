#pragma once
// The file dialog of the program: the files of the current directory (or
// of the folder of the name proposed) matching the program's pattern, in a
// window large enough to read each file's name, size, type and date; a file
// to read must exist, a file to write may be new.

class QFileDialog;

namespace platform {
struct FileDialogRequest;
}

namespace platform::qt {

// Sets up dialog (made on the current directory) as the request asks.
void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

}  // namespace platform::qt
