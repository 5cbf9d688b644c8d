// The friendly side of the about box: a sun wearing sunglasses over a beach
// with a palm tree and a surfboard, and the same sun on the small button.

#include <cmath>
#include <numbers>

#include "resources/pictures/program_pictures.h"
#include "resources/pictures/shapes.h"

namespace pictures {
namespace {

const Colour kSunYellow = Rgb(0xFFD23F);
const Colour kSunOrange = Rgb(0xF7A21B);
const Colour kShades = Rgb(0x1D1F2B);

// A smiling sun with rays and sunglasses, centred at c with face radius r.
void PaintSun(Canvas& canvas, Point c, float r, Bounds b) {
  const float pi = std::numbers::pi_v<float>;
  // Twelve rays sit 30 degrees apart, and the extra pi / 12 turns them 15 degrees so that none
  // points straight along an axis.
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * pi / 6 + pi / 12;
    // Ray bases start at 1.18 r, which leaves a ring of background around the face. Even rays are
    // long and odd ones short: with r = 17 the tips lie 29.75 and 26.35 from the centre.
    float inner = r * 1.18f, outer = r * (i % 2 ? 1.55f : 1.75f);
    float side = r * 0.16f;
    Point tip{c.x + std::cos(a) * outer, c.y + std::sin(a) * outer};
    // The two base corners lie to either side of the ray's axis, shifted by side along the
    // perpendicular (-sin a, cos a).
    Point l{c.x + std::cos(a) * inner - std::sin(a) * side,
            c.y + std::sin(a) * inner + std::cos(a) * side};
    Point rr{c.x + std::cos(a) * inner + std::sin(a) * side,
             c.y + std::sin(a) * inner - std::cos(a) * side};
    canvas.Fill(b, Polygon({l, tip, rr}), kSunOrange);
  }
  // The gradient's centre is up and to the left of the face's centre, so the highlight sits there
  // and the lower right reaches full yellow.
  canvas.Fill(
      b, Circle(c, r),
      RadialGradient({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.4f, Rgb(0xFFF3B0), kSunYellow));
  // A stroke one pixel wide is the thinnest that can still cover a pixel fully. At r = 8.8 the
  // factor alone would give 0.53, so the lower limit takes over; at r = 17 it gives 1.02.
  canvas.Fill(b, Outline(Circle(c, r), std::max(1.0f, r * 0.06f)), kSunOrange);
  // Sunglasses: two rounded lenses and a bridge.
  float lensW = r * 0.52f, lensH = r * 0.36f, eyeY = c.y - r * 0.12f;
  float gap = r * 0.1f;
  Distance leftLens =
      Box(c.x - gap - lensW, eyeY - lensH / 2, c.x - gap, eyeY + lensH / 2, lensH * 0.45f);
  Distance rightLens =
      Box(c.x + gap, eyeY - lensH / 2, c.x + gap + lensW, eyeY + lensH / 2, lensH * 0.45f);
  // The bridge runs one pixel into each lens so that no gap opens between them. The parts are
  // gathered into one distance and filled once, so edges where they meet are not blended twice.
  Distance glasses =
      Union(Union(leftLens, rightLens),
            Segment({c.x - gap - 1, eyeY - lensH * 0.25f}, {c.x + gap + 1, eyeY - lensH * 0.25f},
                    std::max(1.0f, r * 0.07f)));
  // The arms start at the lenses' outer edges, 0.62 r from the middle, and rise slightly to 0.92
  // r, just inside the face's edge.
  glasses =
      Union(glasses, Segment({c.x - gap - lensW, eyeY - lensH * 0.3f},
                             {c.x - r * 0.92f, eyeY - lensH * 0.45f}, std::max(1.0f, r * 0.06f)));
  glasses =
      Union(glasses, Segment({c.x + gap + lensW, eyeY - lensH * 0.3f},
                             {c.x + r * 0.92f, eyeY - lensH * 0.45f}, std::max(1.0f, r * 0.06f)));
  canvas.Fill(b, glasses, kShades);
  // A glint on each lens.
  float glint = std::max(0.8f, r * 0.06f);
  // Both glints sit 25 to 45 percent of the way across from their lens's left edge. They are not
  // mirrored, as the light comes from one side.
  canvas.Fill(b,
              Segment({c.x - gap - lensW * 0.75f, eyeY - lensH * 0.1f},
                      {c.x - gap - lensW * 0.55f, eyeY - lensH * 0.28f}, glint),
              Rgb(0xFFFFFF, 0.8f));
  canvas.Fill(b,
              Segment({c.x + gap + lensW * 0.25f, eyeY - lensH * 0.1f},
                      {c.x + gap + lensW * 0.45f, eyeY - lensH * 0.28f}, glint),
              Rgb(0xFFFFFF, 0.8f));
  // The grin.
  canvas.Fill(b,
              Arc({c.x, c.y + r * 0.12f}, r * 0.5f, pi * 0.2f, pi * 0.8f, std::max(1.2f, r * 0.1f)),
              Rgb(0x8A3B12));
}

// Paints the trunk first, then the fronds from its upper end, and the coconuts last so that they
// cover the place where the fronds meet. Positions are fixed in the beach picture's pixels.
void PaintPalm(Canvas& canvas, Bounds b) {
  // A gently curved trunk made of segments, darker at the joints.
  std::vector<Point> trunk;
  for (int i = 0; i <= 10; ++i) {
    // The height changes evenly while the sideways shift grows with t squared, so the trunk leans
    // more towards the top: (18, 128) at the foot, (22, 89) half way and (34, 50) at the top.
    float t = static_cast<float>(i) / 10;
    trunk.push_back({18 + 16 * t * t, 128 - 78 * t});
  }
  canvas.Fill(b, Polyline(trunk, 6.5f), Rgb(0x9C6B3E));
  // Every second point gets a joint mark, starting at 1, which leaves both ends of the trunk
  // plain.
  for (std::size_t i = 1; i < trunk.size(); i += 2) {
    canvas.Fill(b,
                Segment({trunk[i].x - 3, trunk[i].y + 1}, {trunk[i].x + 3, trunk[i].y - 1}, 1.2f),
                Rgb(0x6E4525));
  }
  Point top = trunk.back();
  const float pi = std::numbers::pi_v<float>;
  // Angles in radians, measured anticlockwise from the right. The first and last lie just below
  // the horizontal, so those fronds hang lowest.
  const float angles[] = {-0.15f, 0.35f, 0.85f, 1.45f, 2.25f, 2.85f, 3.35f};
  for (float a : angles) {
    float len = 30;
    std::vector<Point> frond;
    for (int i = 0; i <= 8; ++i) {
      float t = static_cast<float>(i) / 8;
      float ang = -a;  // fronds open upwards and droop at their tips
      // The rise is flattened to 0.6 and the droop grows as 14 t squared. For a = 1.45 the frond
      // peaks about 5.7 above the trunk's top near t = 0.64, then sinks to 3.9 above it at the
      // tip.
      frond.push_back(
          {top.x + std::cos(ang) * len * t, top.y + std::sin(ang) * len * t * 0.6f + 14 * t * t});
    }
    canvas.Fill(b, Polyline(frond, 5), Rgb(0x2E9E4F));
    // The thin dark line follows the same points and must come after the wide green stroke to show
    // as the frond's rib.
    canvas.Fill(b, Polyline(frond, 1.2f), Rgb(0x1E6E37));
  }
  canvas.Fill(b, Circle({top.x - 2, top.y + 4}, 3), Rgb(0x6E4525));
  canvas.Fill(b, Circle({top.x + 3, top.y + 5}, 3), Rgb(0x7A4E2A));
  (void)pi;
}

}  // namespace

// Paints from back to front, since each fill covers what is already there: sky, clouds, sun, sea,
// sand, surfboard, palm and starfish. The sun therefore overlaps the right end of the second
// cloud.
platform::Picture BeachPicture() {
  const int w = 137, h = 151;
  Canvas c(w, h, Rgb(0x8ED1FC));
  Bounds all = Whole(c);
  c.Fill(all, Box(0, 0, w, h), VerticalGradient(0, Rgb(0x4FB3F6), 95, Rgb(0xC9ECFF)));
  // Two soft clouds.
  for (Point p : {Point{30, 22}, Point{70, 40}}) {
    Distance cloud =
        Union(Union(Circle(p, 7), Circle({p.x + 8, p.y - 3}, 8)),
              Union(Circle({p.x + 17, p.y}, 6.5f), Box(p.x - 2, p.y, p.x + 20, p.y + 6, 3)));
    c.Fill(all, cloud, Rgb(0xFFFFFF, 0.92f));
  }
  PaintSun(c, {102, 34}, 17, all);
  // The sea with its wave crests.
  c.Fill(all, Box(-1, 92, w + 1, 124), VerticalGradient(92, Rgb(0x1E88C7), 124, Rgb(0x0F5E9C)));
  for (int row = 0; row < 3; ++row) {
    float y = 98 + static_cast<float>(row) * 8;
    // Counting from -1 fills the left border of the shifted middle row, whose first crest is
    // centred at x = 0. Angles 3.6 to 5.8 take in straight up, as y grows downwards, so each arc
    // is a hump.
    for (int i = -1; i < 8; ++i) {
      float x = static_cast<float>(i) * 20 + static_cast<float>(row % 2) * 10;
      c.Fill(all, Arc({x + 10, y + 4}, 6, 3.6f, 5.8f, 1.6f), Rgb(0xFFFFFF, 0.85f));
    }
  }
  // The sand, a little wavy at the water's edge.
  std::vector<Point> sand{{0, h}, {0, 124}};
  // The samples run to x = 140, past the 137 pixel width, so the polygon's slanting right side
  // stays outside the picture.
  for (int i = 0; i <= 14; ++i) {
    float x = static_cast<float>(i) * 10;
    sand.push_back({x, 124 + 2.5f * std::sin(x * 0.15f)});
  }
  sand.push_back({w, h});
  c.Fill(all, Polygon(sand), VerticalGradient(122, Rgb(0xF9E0A8), h, Rgb(0xE8C27A)));
  // A surfboard standing in the sand.
  Distance board = Ellipse({112, 112}, 7, 30);
  c.Fill(all, Moved(board, 2, 1), Rgb(0x000000, 0.2f));
  c.Fill(all, board, VerticalGradient(82, Rgb(0xFF6F61), 142, Rgb(0xE0413A)));
  // The stripe is longer than the board at both ends, and the intersection trims it to the board's
  // outline.
  c.Fill(all, Intersect(board, Segment({112, 80}, {112, 144}, 2)), Rgb(0xFFFFFF));
  PaintPalm(c, all);
  // A starfish.
  std::vector<Point> star;
  // Ten corners 36 degrees apart alternate between radius 6.5 and 2.6, giving five arms. Starting
  // at -pi / 2 points the first arm up, to (62, 131.5).
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5 - std::numbers::pi_v<float> / 2;
    float rad = i % 2 ? 2.6f : 6.5f;
    star.push_back({62 + std::cos(a) * rad, 138 + std::sin(a) * rad});
  }
  c.Fill(all, Polygon(star), Rgb(0xF28C28));
  return {"#1954", w, h, c.ToArgb()};
}

platform::Picture SunButtonPicture() {
  const int s = 32;
  Canvas c(s, s, Rgb(0x8ED1FC));
  c.Fill(Whole(c), Box(0, 0, s, s), VerticalGradient(0, Rgb(0x4FB3F6), s, Rgb(0xC9ECFF)));
  // With radius 8.8 the long rays reach 15.4 from the centre, which just fits the 16 pixels to
  // each side.
  PaintSun(c, {16, 16}, 8.8f, Whole(c));
  return {"#1853", s, s, c.ToArgb()};
}

}  // namespace pictures
