// The main window's picture: an open ledger beside a rising chart under the
// program's name, on a deep blue panel with a thin gold frame.

#include <cmath>

#include "resources/pictures/program_pictures.h"
#include "resources/pictures/shapes.h"
#include "resources/pictures/stroke_font.h"

namespace pictures {
namespace {

constexpr int kWidth = 375, kHeight = 200;

const Colour kGold = Rgb(0xF2C14E);
const Colour kDeepGold = Rgb(0xC98A1B);
const Colour kPaper = Rgb(0xFBF6E6);

void PaintBackground(Canvas& c) {
  c.Fill(Whole(c), Box(0, 0, kWidth, kHeight),
         VerticalGradient(0, Rgb(0x0E2A47), kHeight, Rgb(0x1B4965)));
  // Faint chart paper.
  for (int x = 12; x < kWidth; x += 12) {
    c.Fill({x - 1, 0, x + 2, kHeight}, Segment({x + 0.5f, 0}, {x + 0.5f, kHeight}, 1),
           Rgb(0x5FA8D3, 0.10f));
  }
  for (int y = 12; y < kHeight; y += 12) {
    c.Fill({0, y - 1, kWidth, y + 2}, Segment({0, y + 0.5f}, {kWidth, y + 0.5f}, 1),
           Rgb(0x5FA8D3, 0.10f));
  }
  // Frame: a gold line inside a darker edge.
  c.Fill(Whole(c), Outline(Box(5, 5, kWidth - 5, kHeight - 5, 6), 2), kGold);
  c.Fill(Whole(c), Outline(Box(0.5f, 0.5f, kWidth - 0.5f, kHeight - 0.5f), 1), Rgb(0x07172A));
}

// A page as a quadrilateral with ruled lines clipped to it.
void PaintPage(Canvas& c, std::vector<Point> corners, bool left) {
  Distance page = Polygon(corners);
  Bounds b{20, 55, 172, 172};
  c.Fill(b, Moved(page, 2, 3), Rgb(0x000000, 0.35f));
  float edgeX = left ? corners[1].x : corners[0].x;
  c.Fill(b, page, [=](Point p) {
    // Darker towards the spine.
    float t = std::abs(p.x - edgeX) / 70.0f;
    return Mix(Rgb(0xE6DCC3), kPaper, std::min(1.0f, t * 3));
  });
  float top = corners[0].y;
  for (int i = 1; i <= 9; ++i) {
    float y = top + 6 + static_cast<float>(i) * 9.5f;
    c.Fill(b, Intersect(page, Segment({0, y}, {200, y}, 0.8f)), Rgb(0x7FA7C9, 0.9f));
  }
  float x0 = corners[0].x, x1 = corners[1].x;
  // The margin line and a column rule.
  float margin = left ? x0 + 16 : x0 + 10;
  c.Fill(b, Intersect(page, Segment({margin, 0}, {margin, 200}, 0.9f)), Rgb(0xD9534F, 0.8f));
  float column = x1 - 26;
  c.Fill(b, Intersect(page, Segment({column, 0}, {column, 200}, 0.7f)), Rgb(0x7FA7C9, 0.8f));
  // Entries written in: a word on the left and an amount by the column.
  for (int i = 1; i <= 8; ++i) {
    float y = top + 3 + static_cast<float>(i) * 9.5f;
    float word = 8 + static_cast<float>((i * 7 + (left ? 3 : 5)) % 9) * 2.0f;
    float amount = 8 + static_cast<float>((i * 5 + (left ? 1 : 4)) % 7) * 1.8f;
    c.Fill(b, Segment({margin + 4, y}, {margin + 4 + word, y}, 2.0f), Rgb(0x35465E, 0.75f));
    c.Fill(b, Segment({x1 - 5 - amount, y}, {x1 - 6, y}, 2.0f), Rgb(0x2E7D32, 0.85f));
  }
}

void PaintLedger(Canvas& c) {
  // Cover behind the pages.
  c.Fill({16, 55, 176, 175}, Box(24, 62, 166, 168, 4), Rgb(0x000000, 0.3f));
  c.Fill({16, 55, 176, 175}, Box(21, 58, 163, 165, 4),
         VerticalGradient(58, Rgb(0x2F6B3C), 165, Rgb(0x1E4D2B)));
  PaintPage(c, {{27, 62}, {91, 66}, {91, 160}, {27, 157}}, true);
  PaintPage(c, {{93, 66}, {157, 62}, {157, 157}, {93, 160}}, false);
  // The spine.
  c.Fill({80, 60, 104, 166}, Segment({92, 65}, {92, 161}, 2.2f), Rgb(0x8C7A5B, 0.9f));
  // A ribbon marker.
  c.Fill({120, 150, 140, 185},
         Polygon({{126, 158}, {133, 158}, {133, 178}, {129.5f, 174}, {126, 178}}), Rgb(0xC0392B));
}

void PaintChart(Canvas& c) {
  const float left = 190, right = 352, top = 60, bottom = 162;
  Bounds b{184, 40, 362, 172};
  // Axes.
  c.Fill(b, Polyline({{left, top - 4}, {left, bottom}, {right + 4, bottom}}, 2), Rgb(0xBFD7EA));
  // Bars rising from left to right.
  const float heights[] = {24, 34, 30, 46, 58, 54, 72, 86};
  for (int i = 0; i < 8; ++i) {
    float x = left + 8 + static_cast<float>(i) * 19.5f;
    float h = heights[i];
    c.Fill(b, Box(x, bottom - h, x + 12, bottom - 1, 1.5f),
           VerticalGradient(bottom - h, Rgb(0x62D2A2), bottom, Rgb(0x1F8A70)));
  }
  // The growth line with its markers and an arrow head.
  std::vector<Point> line;
  const float rise[] = {40, 48, 45, 62, 72, 69, 86, 100};
  for (int i = 0; i < 8; ++i) {
    line.push_back({left + 14 + static_cast<float>(i) * 19.5f, bottom - rise[i]});
  }
  c.Fill(b, Moved(Polyline(line, 3.2f), 1.5f, 2), Rgb(0x000000, 0.3f));
  c.Fill(b, Polyline(line, 3.2f), kGold);
  for (const Point& p : line) {
    c.Fill(b, Circle(p, 3.6f), kGold);
    c.Fill(b, Circle(p, 1.6f), Rgb(0x0E2A47));
  }
  Point tip{right + 2, top - 6};
  Point last = line.back();
  float dx = tip.x - last.x, dy = tip.y - last.y, len = std::sqrt(dx * dx + dy * dy);
  float ux = dx / len, uy = dy / len;
  c.Fill(b, Segment(last, {tip.x - ux * 6, tip.y - uy * 6}, 3.2f), kGold);
  c.Fill(b,
         Polygon({tip,
                  {tip.x - ux * 11 - uy * 6, tip.y - uy * 11 + ux * 6},
                  {tip.x - ux * 11 + uy * 6, tip.y - uy * 11 - ux * 6}}),
         kGold);
}

void PaintTitle(Canvas& c) {
  Lettering big{30, 5.5f, 2.0f, 0.12f};
  float width = TextWidth("TALLIVEX", big);
  float x = (kWidth - width) / 2;
  DrawText(c, "TALLIVEX", x + 2, 14, big, [](Point) { return Rgb(0x000000, 0.45f); });
  DrawText(c, "TALLIVEX", x, 12, big, VerticalGradient(12, Rgb(0xFFE8A3), 42, kDeepGold));
  Lettering small{8, 1.5f, 2.2f, 0};
  const char* sub = "MUTUAL FUND LEDGER";
  float subWidth = TextWidth(sub, small);
  DrawText(c, sub, (kWidth - subWidth) / 2, 180, small, [](Point) { return Rgb(0xCFE8F7); });
}

}  // namespace

platform::Picture MainWindowPicture() {
  Canvas c(kWidth, kHeight, Rgb(0x0E2A47));
  PaintBackground(c);
  PaintLedger(c);
  PaintChart(c);
  PaintTitle(c);
  return {"KDXBMP", kWidth, kHeight, c.ToArgb()};
}

}  // namespace pictures
