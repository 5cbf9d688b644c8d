// The two icons: a green ledger with a rising gold arrow, and a gold coin
// with a small chart.

#include "resources/pictures/program_pictures.h"
#include "resources/pictures/shapes.h"

namespace pictures {

platform::Picture LedgerIcon() {
  Canvas c(32, 32, Rgb(0x000000, 0));
  Bounds all = Whole(c);
  c.Fill(all, Box(5, 4, 27, 30, 2.5f), Rgb(0x000000, 0.3f));
  c.Fill(all, Box(4, 2, 26, 28, 2.5f), VerticalGradient(2, Rgb(0x3F8F50), 28, Rgb(0x1E5A2D)));
  // Page edges on the right and a label.
  c.Fill(all, Box(22, 4, 25, 27, 1), Rgb(0xFBF6E6));
  c.Fill(all, Box(8, 6, 19, 11, 1), Rgb(0xFBF6E6));
  c.Fill(all, Segment({10, 8.5f}, {17, 8.5f}, 1), Rgb(0x35465E));
  c.Fill(all, Segment({7, 2.5f}, {7, 27.5f}, 1.4f), Rgb(0x163F20));
  // The rising arrow.
  c.Fill(all, Polyline({{8, 24}, {13, 19}, {16, 21}, {23, 13}}, 2.6f), Rgb(0xF2C14E));
  c.Fill(all, Polygon({{26, 10}, {19.5f, 11.5f}, {24.5f, 16.5f}}), Rgb(0xF2C14E));
  return {"KDX", 32, 32, c.ToArgb()};
}

platform::Picture CoinIcon() {
  Canvas c(32, 32, Rgb(0x000000, 0));
  Bounds all = Whole(c);
  c.Fill(all, Circle({17, 17}, 14), Rgb(0x000000, 0.3f));
  c.Fill(all, Circle({16, 16}, 14), RadialGradient({12, 11}, 18, Rgb(0xFFE8A3), Rgb(0xD99A1E)));
  c.Fill(all, Outline(Circle({16, 16}, 11), 1.2f), Rgb(0xB57A12));
  c.Fill(all, Box(10, 19, 13, 23), Rgb(0x1F8A70));
  c.Fill(all, Box(14.5f, 15, 17.5f, 23), Rgb(0x1F8A70));
  c.Fill(all, Box(19, 11, 22, 23), Rgb(0x1F8A70));
  return {"KDXICO", 32, 32, c.ToArgb()};
}

}  // namespace pictures
