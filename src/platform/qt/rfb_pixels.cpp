#include "platform/qt/rfb_pixels.h"

namespace platform::qt {
namespace {

int Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

int Word(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) << 8 | Byte(bytes, at + 1);  // network order
}

uint32_t ReadPixel(const char* data, const RfbPixelFormat& format) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const int n = format.BytesPerPixel();
  uint32_t value = 0;
  for (int i = 0; i < n; ++i) {
    const int byte = format.bigEndian ? i : n - 1 - i;
    value = value << 8 | p[byte];
  }
  return value;
}

void WritePixel(uint32_t value, const RfbPixelFormat& format, std::string& out) {
  const int n = format.BytesPerPixel();
  char bytes[4];
  for (int i = 0; i < n; ++i) {
    const int byte = format.bigEndian ? n - 1 - i : i;
    bytes[byte] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
  out.append(bytes, static_cast<std::size_t>(n));
}

// A component of one range in another, rounded: 255 is 31 of 31, 128 is 16.
uint32_t Scale(uint32_t value, int fromMax, int toMax) {
  if (fromMax == toMax) return value;
  return (value * static_cast<uint32_t>(toMax) + static_cast<uint32_t>(fromMax) / 2) /
         static_cast<uint32_t>(fromMax);
}

}  // namespace

bool ReadRfbPixelFormat(std::string_view bytes, RfbPixelFormat& format) {
  if (bytes.size() < 16) return false;
  RfbPixelFormat read;
  read.bitsPerPixel = Byte(bytes, 0);
  read.depth = Byte(bytes, 1);
  read.bigEndian = Byte(bytes, 2) != 0;
  read.trueColour = Byte(bytes, 3) != 0;
  read.redMax = Word(bytes, 4);
  read.greenMax = Word(bytes, 6);
  read.blueMax = Word(bytes, 8);
  read.redShift = Byte(bytes, 10);
  read.greenShift = Byte(bytes, 11);
  read.blueShift = Byte(bytes, 12);
  const bool size = read.bitsPerPixel == 8 || read.bitsPerPixel == 16 || read.bitsPerPixel == 32;
  const bool maxes = read.redMax > 0 && read.greenMax > 0 && read.blueMax > 0;
  const bool shifts = read.redShift < 32 && read.greenShift < 32 && read.blueShift < 32;
  if (!read.trueColour || !size || !maxes || !shifts) return false;
  format = read;
  return true;
}

std::string ConvertRfbPixels(std::string_view pixels, const RfbPixelFormat& from,
                             const RfbPixelFormat& to) {
  if (from == to) return std::string(pixels);
  const std::size_t step = static_cast<std::size_t>(from.BytesPerPixel());
  std::string out;
  out.reserve(pixels.size() / step * static_cast<std::size_t>(to.BytesPerPixel()));
  for (std::size_t at = 0; at + step <= pixels.size(); at += step) {
    const uint32_t pixel = ReadPixel(pixels.data() + at, from);
    const uint32_t red =
        Scale(pixel >> from.redShift & static_cast<uint32_t>(from.redMax), from.redMax, to.redMax);
    const uint32_t green = Scale(pixel >> from.greenShift & static_cast<uint32_t>(from.greenMax),
                                 from.greenMax, to.greenMax);
    const uint32_t blue = Scale(pixel >> from.blueShift & static_cast<uint32_t>(from.blueMax),
                                from.blueMax, to.blueMax);
    WritePixel(red << to.redShift | green << to.greenShift | blue << to.blueShift, to, out);
  }
  return out;
}

}  // namespace platform::qt
