#pragma once
// A small anti-aliased painter for the program's pictures. Shapes are given
// as signed distance functions (negative inside, in pixels), so every edge is
// smooth at the pictures' own resolution without any scaled-down artwork.

#include <cstdint>
#include <functional>
#include <vector>

namespace pictures {

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;  // 0..1, not premultiplied
};

// 0xRRGGBB with an opacity.
Colour Rgb(std::uint32_t rgb, float alpha = 1.0f);
// The colour part way from a to b (t from 0 to 1).
Colour Mix(Colour a, Colour b, float t);

struct Point {
  float x, y;
};

struct Bounds {
  int left, top, right, bottom;  // right and bottom exclusive
};

// Distance from a pixel centre to a shape's edge: negative inside.
using Distance = std::function<float(Point)>;
// The colour of a shape at a pixel centre.
using Paint = std::function<Colour(Point)>;

class Canvas {
 public:
  Canvas(int width, int height, Colour background);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints the shape within bounds (clipped to the canvas), its edge blended
  // over one pixel.
  void Fill(Bounds bounds, const Distance& shape, const Paint& paint);
  void Fill(Bounds bounds, const Distance& shape, Colour colour);
  // Blends a colour over one pixel with the given coverage (0..1).
  void Blend(int x, int y, Colour colour, float coverage);

  Colour At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  // Opaque 0xAARRGGBB pixels, row by row from the top.
  std::vector<std::uint32_t> ToArgb() const;
  // Pixels outside the shape become fully transparent (for icons).
  void ClearOutside(const Distance& shape);

 private:
  int width_, height_;
  std::vector<Colour> pixels_;
};

Bounds Whole(const Canvas& canvas);

}  // namespace pictures
