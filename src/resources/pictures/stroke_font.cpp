/*
 * Draws text with a pen of constant width instead of a system font. Glyph describes a character as
 * polylines on a grid 4 units wide and 6 high, with y downwards and curves sampled into points.
 * DrawText scales and slants these and fills each character as one shape, while TextWidth measures
 * with the same advance, so text centred by the one is placed correctly by the other.
 */
#include "resources/pictures/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "resources/pictures/shapes.h"

namespace pictures {
namespace {

using Stroke = std::vector<Point>;

// Every character takes this width, including narrow ones and spaces.
constexpr float kGlyphWidth = 4.0f;

// Points along an elliptic arc; angles in degrees, 0 to the right, 90 down.
Stroke ArcPoints(float cx, float cy, float rx, float ry, float fromDeg, float toDeg) {
  Stroke out;
  const int steps = 16;
  for (int i = 0; i <= steps; ++i) {
    // The end angle may be smaller than the start, and the points then run the other way round.
    // Sixteen steps over a full circle are 22.5 degrees each.
    float deg = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps;
    float rad = deg * std::numbers::pi_v<float> / 180.0f;
    out.push_back({cx + rx * std::cos(rad), cy + ry * std::sin(rad)});
  }
  return out;
}

// The joined points form one stroke, so a straight line links the end of a to the start of b.
// Where the two should meet smoothly, as in 'B', the arc has to begin at the last point given.
Stroke Join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Returns no strokes for characters without a drawing, among them digits, lower case letters and
// the space. Some shapes leave the 6 unit height, such as the tail of ',' down to 7 and the bar of
// '$' from -0.4 to 6.4.
std::vector<Stroke> Glyph(char c) {
  switch (c) {
    case 'A':
      return {{{0, 6}, {2, 0}, {4, 6}}, {{0.7f, 4}, {3.3f, 4}}};
    case 'B':
      return {
          Join({{0, 3}, {2.4f, 3}}, ArcPoints(2.4f, 1.5f, 1.3f, 1.5f, 90, -90)),
          Join({{2.4f, 0}, {0, 0}, {0, 6}, {2.5f, 6}}, ArcPoints(2.5f, 4.5f, 1.5f, 1.5f, 90, -90))};
    case 'C':
      // Going from 45 to 315 degrees passes the bottom, left and top, leaving the right side open.
      return {ArcPoints(2, 3, 2, 3, 45, 315)};
    case 'D':
      return {
          Join({{0, 6}, {0, 0}, {1.2f, 0}}, Join(ArcPoints(1.2f, 3, 2.8f, 3, -90, 90), {{0, 6}}))};
    case 'E':
      return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'F':
      return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
    case 'G':
      return {Join({{2.3f, 3.4f}, {4, 3.4f}}, ArcPoints(2, 3, 2, 3, 15, 310))};
    case 'H':
      return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'I':
      return {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
    case 'J':
      return {Join({{3.5f, 0}, {3.5f, 4.4f}}, ArcPoints(2, 4.4f, 1.5f, 1.6f, 0, 170))};
    case 'K':
      return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.6f}}, {{1.3f, 2.6f}, {4, 6}}};
    case 'L':
      return {{{0, 0}, {0, 6}, {4, 6}}};
    case 'M':
      return {{{0, 6}, {0, 0}, {2, 4}, {4, 0}, {4, 6}}};
    case 'N':
      return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'O':
      return {ArcPoints(2, 3, 2, 3, 0, 360)};
    case 'P':
      return {Join(Join({{0, 6}, {0, 0}, {2.4f, 0}}, ArcPoints(2.4f, 1.6f, 1.6f, 1.6f, -90, 90)),
                   {{0, 3.2f}})};
    case 'Q':
      return {ArcPoints(2, 3, 2, 3, 0, 360), {{2.4f, 4.4f}, {4, 6.2f}}};
    case 'R':
      return {Join(Join({{0, 6}, {0, 0}, {2.4f, 0}}, ArcPoints(2.4f, 1.6f, 1.6f, 1.6f, -90, 90)),
                   {{0, 3.2f}}),
              {{2.1f, 3.2f}, {4, 6}}};
    case 'S':
      // The upper arc runs backwards over the top and left to (2, 3), where the lower arc starts
      // before turning right and down.
      return {Join(ArcPoints(2, 1.5f, 1.9f, 1.5f, 330, 90), ArcPoints(2, 4.5f, 2, 1.5f, -90, 150))};
    case 'T':
      return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'U':
      // From 180 down to 0 the arc passes 90, which is the bottom because y grows downwards.
      return {Join(Join({{0, 0}, {0, 4}}, ArcPoints(2, 4, 2, 2, 180, 0)), {{4, 0}})};
    case 'V':
      return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'W':
      return {{{0, 0}, {1, 6}, {2, 2}, {3, 6}, {4, 0}}};
    case 'X':
      return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    case 'Y':
      return {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
    case 'Z':
      return {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
    case '!':
      // Two equal points make a dot as wide as the pen.
      return {{{2, 0}, {2, 4.1f}}, {{2, 5.8f}, {2, 5.8f}}};
    case ',':
      return {{{2.1f, 5.6f}, {1.5f, 7}}};
    case '.':
      return {{{2, 5.8f}, {2, 5.8f}}};
    case '$':
      return {
          Join(ArcPoints(2, 1.8f, 1.8f, 1.2f, 330, 90), ArcPoints(2, 4.2f, 1.9f, 1.2f, -90, 150)),
          {{2, -0.4f}, {2, 6.4f}}};
    default:
      return {};
  }
}

}  // namespace

bool HasGlyph(char c) {
  // The space has no strokes but is still supported, so it is tested separately.
  return c == ' ' || !Glyph(c).empty();
}

float TextWidth(std::string_view text, const Lettering& lettering) {
  if (text.empty()) return 0;
  float scale = lettering.capHeight / 6.0f;
  // Spacing counts only between characters, so the last one is taken off. Eight characters with
  // spacing 2 make 8 * 6 - 2 = 46 units, or 230 pixels at cap height 30, and the stroke width adds
  // half a pen at each end.
  float units =
      static_cast<float>(text.size()) * (kGlyphWidth + lettering.spacing) - lettering.spacing;
  return units * scale + lettering.strokeWidth;
}

void DrawText(Canvas& canvas, std::string_view text, float left, float top,
              const Lettering& lettering, const Paint& paint) {
  float scale = lettering.capHeight / 6.0f;
  float half = lettering.strokeWidth / 2;
  float baseline = top + lettering.capHeight;
  // Starting half a pen in keeps the left edge of an upright stroke at grid position 0 from
  // spilling over left.
  float penX = left + half;
  for (char c : text) {
    std::vector<Stroke> strokes = Glyph(c);
    // Characters without strokes paint nothing but still move the pen on.
    if (!strokes.empty()) {
      std::vector<Distance> parts;
      float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
      for (Stroke& stroke : strokes) {
        for (Point& p : stroke) {
          // The height is reduced by the pen's width so that the outer edges of the strokes, not
          // their middles, meet the top and the baseline.
          float y = top + half + p.y * (lettering.capHeight - lettering.strokeWidth) / 6.0f;
          // The lean grows with the height above the baseline: at slant 0.12 a point 25 pixels up
          // moves 3 to the right.
          p = {penX + p.x * scale + (baseline - y) * lettering.slant, y};
          minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
          minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        parts.push_back(Polyline(stroke, lettering.strokeWidth));
      }
      // All strokes of a character become one shape, so a translucent paint, such as the title's
      // shadow, does not darken where they cross.
      Distance glyph = [parts](Point p) {
        float best = 1e9f;
        for (const Distance& d : parts) best = std::min(best, d(p));
        return best;
      };
      // The extents cover only the strokes' middle lines, so the margin adds half the pen plus
      // room for the soft edge and for the truncation to whole pixels.
      int pad = static_cast<int>(std::ceil(half)) + 2;
      canvas.Fill({static_cast<int>(minX) - pad, static_cast<int>(minY) - pad,
                   static_cast<int>(maxX) + pad + 1, static_cast<int>(maxY) + pad + 1},
                  glyph, paint);
    }
    penX += (kGlyphWidth + lettering.spacing) * scale;
  }
}

}  // namespace pictures
