#pragma once
// Pixels of the remote framebuffer protocol (RFB, what VNC speaks): the
// pixel format a server or viewer gives, and the conversion of raw pixel
// data from one format into another.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::qt {

struct RfbPixelFormat {
  int bitsPerPixel = 32;
  int depth = 24;
  bool bigEndian = false;
  bool trueColour = true;
  int redMax = 255, greenMax = 255, blueMax = 255;
  int redShift = 16, greenShift = 8, blueShift = 0;

  int BytesPerPixel() const { return bitsPerPixel / 8; }
  bool operator==(const RfbPixelFormat&) const = default;
};

// The 16 bytes of a PIXEL_FORMAT as the protocol sends them; nullopt-like
// false when the format is not one this relay can convert (true colour of
// 8, 16 or 32 bits per pixel).
bool ReadRfbPixelFormat(std::string_view bytes, RfbPixelFormat& format);

// Raw pixel data of one format as the other format has it.
std::string ConvertRfbPixels(std::string_view pixels, const RfbPixelFormat& from,
                             const RfbPixelFormat& to);

}  // namespace platform::qt
