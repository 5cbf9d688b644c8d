#pragma once
// The window system, as the program sees it: the names, types, constants and
// operations of the 16-bit Windows API that the program calls. The state
// behind them (windows, controls, texts, rows, device contexts) lives in the
// platform's model; presenters show it.

#include <cstdint>
#include <cstddef>
#include <string>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;
using COLORREF = DWORD;
using HFILE = int;
using HINSTANCE = UINT;  // module handles; 32 or below means a failed load
using HMODULE = HINSTANCE;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

namespace platform {
class Window;
class DeviceContext;
class GdiObject;
class Cursor;
class Icon;
}  // namespace platform

using HWND = platform::Window*;
using HDC = platform::DeviceContext*;
using HGDIOBJ = platform::GdiObject*;
using HBITMAP = platform::GdiObject*;
using HBRUSH = platform::GdiObject*;
using HFONT = platform::GdiObject*;
using HCURSOR = platform::Cursor*;
using HICON = platform::Icon*;
// A window's menu bar: its items are reached by command id.
using HMENU = platform::Window*;

constexpr WORD LOWORD(LPARAM l) {
  return static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF);
}
constexpr WORD HIWORD(LPARAM l) {
  return static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELONG(int lo, int hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(lo)) |
                             (static_cast<DWORD>(static_cast<WORD>(hi)) << 16));
}
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>(r & 0xFF) | (static_cast<COLORREF>(g & 0xFF) << 8) |
         (static_cast<COLORREF>(b & 0xFF) << 16);
}

struct RECT {
  int left, top, right, bottom;
};
struct POINT {
  int x, y;
};
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};
struct WNDCLASS {
  UINT style;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[4096];
};

// Resource names given by number, as MAKEINTRESOURCE does: "#1853".
// Bitmaps, icons and cursors are looked up by these texts.
inline constexpr LPCSTR IDC_ARROW = "#32512";
inline constexpr LPCSTR IDC_WAIT = "#32514";
inline constexpr LPCSTR IDI_APPLICATION = "#32512";

// Window messages.
enum : UINT {
  WM_DESTROY = 0x0002,
  WM_SETTEXT = 0x000C,
  WM_GETTEXT = 0x000D,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_SETFONT = 0x0030,
  WM_GETFONT = 0x0031,
  WM_COMMAND = 0x0111,
  WM_USER = 0x0400,
  EM_SETSEL = WM_USER + 1,  // LPARAM = MAKELONG(start, end); end 0xFFFF (-1) = to the end
  EM_GETSEL = WM_USER + 0,
  EM_LIMITTEXT = WM_USER + 21,
  LB_ADDSTRING = WM_USER + 1,  // LPARAM = (LPARAM)(LPCSTR) text; returns the row index
  LB_INSERTSTRING = WM_USER + 2,
  LB_DELETESTRING = WM_USER + 3,  // WPARAM = row; returns rows left or LB_ERR
  LB_RESETCONTENT = WM_USER + 5,
  LB_SETCURSEL = WM_USER + 7,  // WPARAM = row (-1: none)
  LB_GETCURSEL = WM_USER + 9,
  LB_GETTEXT = WM_USER + 10,  // WPARAM = row, LPARAM = (LPARAM)(LPSTR) buffer; returns length
  LB_GETTEXTLEN = WM_USER + 11,
  LB_GETCOUNT = WM_USER + 12,
  LB_GETCARETINDEX = WM_USER + 32,
  LB_INSERTROWDATA = WM_USER + 120,  // WPARAM = row (-1: the end), LPARAM = (LPARAM)(const LBROWDATA*)
  CB_GETEDITSEL = WM_USER + 0,
  CB_ADDSTRING = WM_USER + 3,
  CB_GETCOUNT = WM_USER + 6,
  CB_RESETCONTENT = WM_USER + 11,
  CB_GETLBTEXT = WM_USER + 8,
};
// List boxes and combo boxes are told apart by the control, so the message
// numbers may coincide, as they do on the platform.

inline constexpr LRESULT LB_ERR = -1;

// Rows given to a list box as data (LB_INSERTROWDATA): the list keeps a copy
// of each row's data and makes the row's text with makeText when the text
// is first needed (drawn, copied, LB_GETTEXT, the list sorted); from then on
// the row is that text. A sorted list makes the texts at once, to place them.
// Returns the index of the first row put in, or LB_ERR.
using ROWTEXTPROC = void (*)(const void* data, std::size_t size, std::string* text);
struct LBROWDATA {
  ROWTEXTPROC makeText;
  const void* data;  // `count` rows of `size` bytes each, one after the other
  UINT size;
  UINT count;
};
inline constexpr LRESULT CB_ERR = -1;

// Notification codes, in the high word of WM_COMMAND's LPARAM.
enum : WORD {
  BN_CLICKED = 0,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  EN_CHANGE = 0x0300,
};

// Window, dialog and control styles (templates).
enum : DWORD {
  WS_OVERLAPPED = 0x00000000,
  WS_POPUP = 0x80000000,
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_BORDER = 0x00800000,
  WS_CAPTION = 0x00C00000,
  WS_SYSMENU = 0x00080000,
  WS_THICKFRAME = 0x00040000,
  WS_MINIMIZEBOX = 0x00020000,
  WS_MAXIMIZEBOX = 0x00010000,
  WS_VSCROLL = 0x00200000,
  WS_HSCROLL = 0x00100000,
  WS_GROUP = 0x00020000,
  WS_TABSTOP = 0x00010000,
  WS_OVERLAPPEDWINDOW = 0x00CF0000,
  DS_MODALFRAME = 0x0080,
  SS_LEFT = 0x0000,
  SS_CENTER = 0x0001,
  SS_RIGHT = 0x0002,
  BS_PUSHBUTTON = 0x0000,
  BS_DEFPUSHBUTTON = 0x0001,
  BBS_BITMAP = 0x8000,  // BorBtn: a face that is only its bitmap
  ES_LEFT = 0x0000,
  ES_AUTOHSCROLL = 0x0080,
  LBS_NOTIFY = 0x0001,
  LBS_SORT = 0x0002,
  LBS_USETABSTOPS = 0x0080,
  CBS_DROPDOWN = 0x0002,
};

// Class styles.
enum : UINT { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002 };

// Message box styles and answers.
enum : UINT {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_YESNOCANCEL = 0x0003,
  MB_YESNO = 0x0004,
  MB_ICONHAND = 0x0010,
  MB_ICONSTOP = MB_ICONHAND,
  MB_ICONQUESTION = 0x0020,
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONASTERISK = 0x0040,
  MB_ICONINFORMATION = MB_ICONASTERISK,
  MB_DEFBUTTON1 = 0x0000,
  MB_DEFBUTTON2 = 0x0100,
  MB_DEFBUTTON3 = 0x0200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// OpenFile.
enum : UINT { OF_READ = 0x0000, OF_DELETE = 0x0200, OF_EXIST = 0x4000 };

// Device capabilities and printer escapes.
enum : int { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum : int { NEWFRAME = 1, ABORTDOC = 2, STARTDOC = 10, ENDDOC = 11 };

// Raster operations and stock objects.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
enum : int { SYSTEM_FONT = 13, SYSTEM_FIXED_FONT = 16 };

// WinHelp commands.
enum : UINT { HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_INDEX = 0x0003 };

// Dialog items.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);  // at most size-1 bytes
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);

// Windows.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);
HWND GetActiveWindow();
HWND GetDesktopWindow();
void UpdateWindow(HWND window);
void GetClientRect(HWND window, RECT* rect);
void PostQuitMessage(int exitCode);

// Messages to the user.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
void MessageBeep(UINT type);

// Cursors.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);

// Drawing.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HDC CreateCompatibleDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int object);

// Files, relative to the current directory.
// OF_EXIST tests (-1: missing) and leaves nothing open; OF_DELETE removes the
// file; OF_READ opens it for reading, to be closed with _lclose.
HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style);
HFILE _lclose(HFILE file);

// Ours, with the later Windows' names (Check Books keeps copies of files
// in a folder of the books): a folder made; a file copied byte for byte to a
// new file, on disk when it returns, never over a file that is there and
// never through a link (failIfExists is always taken as TRUE); the names in
// the current directory that match a pattern of '*' and '?' (in name
// order; cFileName holds each).
BOOL CreateDirectory(LPCSTR pathName, const void* securityAttributes);
BOOL CopyFile(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists);
struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  char cFileName[260];
};
using HANDLE = std::intptr_t;
inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;
HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* findData);
BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* findData);
BOOL FindClose(HANDLE find);
// Ours, as the later Windows' folder browser: asks the person for a folder,
// starting at `start`; on OK, path holds its absolute path (TRUE). FALSE on
// cancel, or when the path does not fit the room of pathSize bytes
// (terminator included): path then stays as it was.
BOOL BrowseForFolder(HWND owner, LPCSTR start, LPSTR path, int pathSize);
// The local date and time; the date as the platform's clock gives it (a
// test or a scripted run may fix it).
struct SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* systemTime);

// Ours: text for the standard output of a run without windows (a command
// of the command line writing its results); FALSE when the run has none
// (the desktop, a scripted run) or the text could not all be written.
BOOL WriteStandardOutput(LPCSTR text, int length);

// WIN.INI.
int GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultText, LPSTR buffer, int size);

// Printing.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData);
int GetDeviceCaps(HDC dc, int index);
int Escape(HDC dc, int escape, int count, LPCSTR inData, void* outData);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
// The current position of a context, and a line from it to (x, y), which
// becomes the new position. previous (may be null) receives the old one.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
// Ours: the printer's words for why the last Escape, TextOut or LineTo of
// the context that failed failed, copied as GetDlgItemText copies; an empty text
// when it cannot say (or nothing failed). Returns the bytes copied.
int GetPrintProblem(HDC dc, LPSTR buffer, int size);

// Help.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);

// Menu items of the main window, by command id (MF_BYCOMMAND): gray or
// not, and their texts. EnableMenuItem gives the item's previous state
// (MF_ENABLED or MF_GRAYED), -1 when the menu has no such item.
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
HMENU GetMenu(HWND window);
int EnableMenuItem(HMENU menu, UINT id, UINT flags);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newId, LPCSTR text);

// Modules.
HINSTANCE LoadLibrary(LPCSTR name);
void FreeLibrary(HINSTANCE module);
