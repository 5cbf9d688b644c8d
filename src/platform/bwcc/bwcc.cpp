#include "platform/bwcc/bwcc.h"

#include "platform/win/model.h"

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return platform::CustomMessageBox(owner, text, caption, style);
}
