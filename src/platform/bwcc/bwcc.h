#pragma once
// The custom-control library: the dialog class and controls of the program's
// templates, and its message box. Built in; "bwcc.dll" loads by name.

#include "platform/win/windows.h"

inline constexpr LPCSTR BORDLGCLASS = "BorDlg";
inline constexpr LPCSTR BUTTON_CLASS = "BorBtn";
inline constexpr LPCSTR SHADE_CLASS = "BorShade";

// BorShade styles.
enum : DWORD { BSS_GROUP = 1 };

// Bitmaps of a BorBtn picture button are numbered this much above its id.
inline constexpr int BORBTN_BITMAP_OFFSET = 1000;

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
