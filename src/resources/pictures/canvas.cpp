/*
 * Keeps a picture as floating-point colours and paints shapes into it by asking a distance
 * function about each pixel centre. Fill turns the distance into coverage and passes the paint's
 * colour to Blend, which lays it over the stored pixel, so the order of fills decides what is on
 * top. Rounding to 8 bits waits until ToArgb, so layered translucent fills do not add up rounding
 * errors.
 */
#include "resources/pictures/canvas.h"

#include <algorithm>
#include <cmath>

namespace pictures {

Colour Rgb(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

Colour Mix(Colour a, Colour b, float t) {
  // Gradients rely on this clamp: points beyond either end keep that end's colour.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height, Colour background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), background) {}

Bounds Whole(const Canvas& canvas) {
  return {0, 0, canvas.width(), canvas.height()};
}

void Canvas::Blend(int x, int y, Colour colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float alpha = std::clamp(coverage, 0.0f, 1.0f) * colour.a;
  if (alpha <= 0.0f) return;
  Colour& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
  // Straight-alpha "over".
  float outA = alpha + dst.a * (1.0f - alpha);
  if (outA <= 0.0f) {
    dst = {0, 0, 0, 0};
    return;
  }
  // Dividing by the resulting alpha keeps the stored colour unmultiplied. Half-covered black over
  // a fully transparent pixel stays black with alpha 0.5.
  auto over = [&](float s, float d) { return (s * alpha + d * dst.a * (1.0f - alpha)) / outA; };
  dst = {over(colour.r, dst.r), over(colour.g, dst.g), over(colour.b, dst.b), outA};
}

void Canvas::Fill(Bounds bounds, const Distance& shape, const Paint& paint) {
  int left = std::max(bounds.left, 0), top = std::max(bounds.top, 0);
  int right = std::min(bounds.right, width_), bottom = std::min(bounds.bottom, height_);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // A centre on the edge gets 0.5, one half a pixel inside gets 1 and one half a pixel outside
      // gets 0. Deeper points exceed 1 and are clamped in Blend.
      float coverage = 0.5f - shape(p);
      if (coverage <= 0.0f) continue;
      Blend(x, y, paint(p), coverage);
    }
  }
}

void Canvas::Fill(Bounds bounds, const Distance& shape, Colour colour) {
  Fill(bounds, shape, [colour](Point) { return colour; });
}

void Canvas::ClearOutside(const Distance& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float coverage = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      // Scales the alpha alone, so edge pixels fade smoothly and keep their colour.
      pixels_[static_cast<std::size_t>(y * width_ + x)].a *= coverage;
    }
  }
}

std::vector<std::uint32_t> Canvas::ToArgb() const {
  std::vector<std::uint32_t> out;
  out.reserve(pixels_.size());
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (const Colour& c : pixels_) {
    out.push_back((byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b));
  }
  return out;
}

}  // namespace pictures
