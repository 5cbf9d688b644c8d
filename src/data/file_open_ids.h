#pragma once
// The file-open dialog of the fund choice and the import: its template,
// numbered 32512, and its controls.

inline constexpr int kFileOpenTemplate = 32512;

enum FileOpenControl : int {
  kFileNameEdit = 4095,
  kFileFolderText = 4094,  // the folder the files are listed from
  kFileList = 4093,
  kFolderList = 4092,
};
