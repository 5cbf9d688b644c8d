#pragma once
// The command identifiers of the main window's menu "TLVX", and the controls
// of the about box (template ABOUTDLG) and the picture dialog (DODLG).

enum MainCommand : int {
  CM_FILEOPEN = 101,
  CM_FILENEW = 102,
  CM_SUMMARIES = 103,
  CM_EXIT = 104,
  CM_OVERVIEW = 105,
  CM_REGISTRY = 106,
  CM_HELP = 107,
  CM_ABOUT = 108,
  CM_PERFORMANCE = 130,
  CM_CHART = 131,
  CM_PERFORMANCEREPORT = 132,
  CM_GAINS = 133,
  CM_GAINSREPORT = 134,
  CM_IMPORT = 120,
  CM_EXPORT = 121,
  CM_CHECKBOOKS = 122,
  CM_RESTORE = 123,
  CM_UNDO = 140,
  CM_REDO = 141,
  CM_HISTORY = 142,
};

enum AboutControl : int {
  kAboutShade = 101,
  kPictureButton = 853,  // its face is bitmap 1853
};

enum PictureControl : int {
  kHelloPicture = 954,  // bitmap 1954
};
