#pragma once
// The program's bitmaps and icons: "KDXBMP" (375 x 200), the icons "KDX" and
// "KDXICO" (32 x 32), and the about box's picture buttons "#1853" (32 x 32)
// and "#1954" (137 x 151).

#include "platform/win/resources.h"

void AddProgramPictures(platform::ResourceSet& set);
