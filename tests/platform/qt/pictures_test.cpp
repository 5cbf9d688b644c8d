// The program's painted pictures: their names and sizes, opaque pictures and
// icons with clear corners, real content, and the same pixels every time.

#include <gtest/gtest.h>

#include <set>

#include "platform/win/resources.h"
#include "resources/pictures/canvas.h"
#include "resources/pictures/program_pictures.h"
#include "resources/pictures/stroke_font.h"

namespace {

// Holds the painted pictures against a table of expected names, sizes and kinds, first as their
// painting functions return them and then as ProgramResources hands them out by name. The icon
// flag decides both which corner is expected and which lookup is used. A separate test draws
// lettering on a canvas and measures where the ink falls.
struct Expected {
  platform::Picture (*make)();
  const char* name;
  int width, height;
  bool icon;
};

const Expected kPictures[] = {
    {pictures::MainWindowPicture, "KDXBMP", 375, 200, false},
    {pictures::SunButtonPicture, "#1853", 32, 32, false},
    {pictures::BeachPicture, "#1954", 137, 151, false},
    {pictures::LedgerIcon, "KDX", 32, 32, true},
    {pictures::CoinIcon, "KDXICO", 32, 32, true},
};

// The top byte of a pixel is its opacity: 0xFF102030 gives 255, opaque, and 0x00102030 gives 0,
// clear.
std::uint32_t Alpha(std::uint32_t argb) {
  return argb >> 24;
}

TEST(Pictures, NamesSizesAndContent) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    const platform::Picture p = e.make();
    EXPECT_EQ(p.name, e.name);
    ASSERT_EQ(p.width, e.width);
    ASSERT_EQ(p.height, e.height);
    ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(e.width * e.height));
    std::set<std::uint32_t> colours(p.pixels.begin(), p.pixels.end());
    EXPECT_GT(colours.size(), 40u) << "a picture, not a flat fill";
    const std::uint32_t corner = p.pixels.front();
    // Pixels are stored row by row, so the centre of the 375 by 200 picture is at 100 * 375 + 187
    // = 37687.
    const std::uint32_t centre =
        p.pixels[static_cast<std::size_t>((e.height / 2) * e.width + e.width / 2)];
    EXPECT_EQ(Alpha(centre), 255u);
    if (e.icon) {
      EXPECT_EQ(Alpha(corner), 0u) << "an icon's corners show what is behind it";
    } else {
      for (std::uint32_t px : p.pixels) ASSERT_EQ(Alpha(px), 255u);
    }
    // Painting again must give equal pixels; the resource test below also depends on this, as it
    // compares a fresh painting with the bound one.
    EXPECT_EQ(e.make().pixels, p.pixels) << "painted the same every time";
  }
}

TEST(Pictures, ProgramResourcesCarryThePaintedPictures) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    const platform::Picture* bound =
        e.icon ? ProgramResources().FindIcon(e.name) : ProgramResources().FindBitmap(e.name);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->pixels, e.make().pixels);
  }
}

TEST(Pictures, LetteringCoversWhatItDraws) {
  pictures::Canvas canvas(160, 30, pictures::Rgb(0xFFFFFF));
  pictures::Lettering lettering{20, 3, 1.6f, 0};
  const float width = pictures::TextWidth("TALLIVEX", lettering);
  ASSERT_LT(width, 155.0f);
  pictures::DrawText(canvas, "TALLIVEX", 2, 4, lettering,
                     [](pictures::Point) { return pictures::Rgb(0x000000); });
  int inked = 0, outside = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // The canvas starts white and the ink is black, so a value under 0.5 marks a pixel more than
      // half covered; fainter edge pixels are not counted.
      if (canvas.At(x, y).r < 0.5f) {
        ++inked;
        // The text starts at x = 2, so the limit of width + 3 leaves one pixel beyond its measured
        // end.
        if (x > width + 3 || y < 3 || y > 25) ++outside;
      }
    }
  }
  EXPECT_GT(inked, 200);
  EXPECT_EQ(outside, 0);
  for (char c : std::string("TALLIVEX YO, DUDES! MUTUAL FUND LEDGER"))
    EXPECT_TRUE(pictures::HasGlyph(c)) << c;
}

}  // namespace
