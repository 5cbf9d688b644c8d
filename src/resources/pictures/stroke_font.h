#pragma once
// Capital letters drawn as strokes, for the words in the pictures. The
// letters are our own simple line designs on a grid 4 wide and 6 high.

#include <string_view>

#include "resources/pictures/canvas.h"

namespace pictures {

struct Lettering {
  float capHeight = 12;   // pixels
  float strokeWidth = 2;  // pixels
  float spacing = 1.6f;   // grid units between letters
  float slant = 0;        // x shift per pixel upwards (0.2 leans to the right)
};

// The width in pixels of text drawn with the lettering.
float TextWidth(std::string_view text, const Lettering& lettering);
// Draws text with its top left at (left, top). Characters without a design
// are left as gaps.
void DrawText(Canvas& canvas, std::string_view text, float left, float top,
              const Lettering& lettering, const Paint& paint);
// Whether the font has a design for the character (blank included).
bool HasGlyph(char c);

}  // namespace pictures
