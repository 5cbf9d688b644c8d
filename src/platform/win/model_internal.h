#pragma once
// Pieces of the platform that its own parts share, not for the program.

#include "platform/win/gdi.h"

namespace platform {

void PostQuit(int status);
void ResetGdi();
void ResetCursors();
void ResetModules();

DeviceContext* NewDeviceContext(DeviceContext::Kind kind);
DeviceContext* FindDeviceContext(HDC dc);  // nullptr when not a live context
void FreeDeviceContext(HDC dc);            // aborts a print job still running

}  // namespace platform
