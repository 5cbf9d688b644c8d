#pragma once
// The program's pictures as painted when the program was built (by
// tools/paint_pictures.cpp, with the painters of program_pictures.h): their
// pixels are bound to the program as data, so that a start does not paint
// them again.

#include <cstddef>
#include <cstdint>

namespace pictures {

struct PaintedPicture {
  const char* name;
  int width, height;
  bool icon;                    // an icon, else a bitmap
  const std::uint32_t* pixels;  // 0xAARRGGBB, row by row from the top
};

// In the order the resources list them: the bitmaps, then the icons.
extern const PaintedPicture kPaintedPictures[];
extern const std::size_t kPaintedPictureCount;

}  // namespace pictures
