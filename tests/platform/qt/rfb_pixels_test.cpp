// Pixels of the VNC relay: the platform's own layout converted into the
// format a viewer asked for.

#include "platform/qt/rfb_pixels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::qt::ConvertRfbPixels;
using platform::qt::ReadRfbPixelFormat;
using platform::qt::RfbPixelFormat;

// A PIXEL_FORMAT as it goes over the wire.
std::string Wire(int bpp, int depth, bool bigEndian, int redMax, int greenMax, int blueMax,
                 int redShift, int greenShift, int blueShift) {
  std::string bytes(16, '\0');
  bytes[0] = static_cast<char>(bpp);
  bytes[1] = static_cast<char>(depth);
  bytes[2] = bigEndian ? 1 : 0;
  bytes[3] = 1;
  auto word = [&](int at, int value) {
    bytes[static_cast<std::size_t>(at)] = static_cast<char>(value >> 8);
    bytes[static_cast<std::size_t>(at + 1)] = static_cast<char>(value & 0xFF);
  };
  word(4, redMax);
  word(6, greenMax);
  word(8, blueMax);
  bytes[10] = static_cast<char>(redShift);
  bytes[11] = static_cast<char>(greenShift);
  bytes[12] = static_cast<char>(blueShift);
  return bytes;
}

struct ViewerCase {
  const char* name;
  std::string format;  // as the viewer sends it
  std::string cyan;    // a cyan pixel in that format
};

class ViewerFormat : public ::testing::TestWithParam<ViewerCase> {};

// The platform's layout: 32 bits, little-endian, blue in the low byte.
TEST_P(ViewerFormat, GetsCyanAsCyan) {
  RfbPixelFormat platform, viewer;
  ASSERT_TRUE(ReadRfbPixelFormat(Wire(32, 24, false, 255, 255, 255, 16, 8, 0), platform));
  ASSERT_TRUE(ReadRfbPixelFormat(GetParam().format, viewer));
  const std::string cyan("\xFF\xFF\x00\x00", 4);
  EXPECT_EQ(ConvertRfbPixels(cyan + cyan, platform, viewer), GetParam().cyan + GetParam().cyan);
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, ViewerFormat,
    ::testing::Values(ViewerCase{"PlatformsOwn", Wire(32, 24, false, 255, 255, 255, 16, 8, 0),
                                 std::string("\xFF\xFF\x00\x00", 4)},
                      // What the viewers of vncsnapshot's kind ask for: red in the low byte.
                      ViewerCase{"RedInTheLowByte", Wire(32, 24, false, 255, 255, 255, 0, 8, 16),
                                 std::string("\x00\xFF\xFF\x00", 4)},
                      ViewerCase{"BigEndian", Wire(32, 24, true, 255, 255, 255, 16, 8, 0),
                                 std::string("\x00\x00\xFF\xFF", 4)},
                      ViewerCase{"SixteenBits565", Wire(16, 16, false, 31, 63, 31, 11, 5, 0),
                                 std::string("\xFF\x07", 2)},
                      ViewerCase{"EightBits332", Wire(8, 8, false, 7, 7, 3, 0, 3, 6),
                                 std::string("\xF8", 1)}),
    [](const ::testing::TestParamInfo<ViewerCase>& param) { return param.param.name; });

TEST(RfbPixelFormat, RefusesWhatCannotBeConverted) {
  RfbPixelFormat format;
  std::string palette = Wire(8, 8, false, 7, 7, 3, 0, 3, 6);
  palette[3] = 0;  // colour map, not true colour
  EXPECT_FALSE(ReadRfbPixelFormat(palette, format));
  EXPECT_FALSE(ReadRfbPixelFormat(Wire(24, 24, false, 255, 255, 255, 16, 8, 0), format));
  EXPECT_FALSE(ReadRfbPixelFormat(Wire(32, 24, false, 0, 255, 255, 16, 8, 0), format));
  EXPECT_FALSE(ReadRfbPixelFormat(std::string(15, '\0'), format));
}

}  // namespace
