#pragma once
// The controls of the export dialog (template EXPORT).

enum ExportControl : int {
  kExportFolder = 901,  // the folder the files go into
  kExportBrowse = 902,  // chooses it in the folder chooser
  kExportForm = 903,    // the separator and decimal mark of the files
};
