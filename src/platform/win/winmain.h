#pragma once
// The program's entry routine, called by the run-time start-up.
#include "platform/win/windows.h"

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int cmdShow);
