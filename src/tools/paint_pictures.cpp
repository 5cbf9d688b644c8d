// tlvx_paint_pictures FILE: paints the program's pictures with their
// painters (resources/pictures/program_pictures.h) and writes their pixels
// as the source file FILE of the program (resources/pictures/
// painted_pictures.h), when the program is built.

#include <cstdio>
#include <string>
#include <vector>

#include "resources/pictures/program_pictures.h"

namespace {

struct Painter {
  platform::Picture (*paint)();
  bool icon;
};

// The bitmaps, then the icons, in the order of the program's resources.
const Painter kPainters[] = {
    {pictures::MainWindowPicture, false}, {pictures::SunButtonPicture, false},
    {pictures::BeachPicture, false},      {pictures::LedgerIcon, true},
    {pictures::CoinIcon, true},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tlvx_paint_pictures FILE\n");
    return 2;
  }
  const std::string temporary = std::string(argv[1]) + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  if (out == nullptr) {
    std::perror(temporary.c_str());
    return 1;
  }
  std::fprintf(out,
               "// Written by tlvx_paint_pictures when the program was built: the pixels of\n"
               "// the program's painted pictures.\n\n"
               "#include \"resources/pictures/painted_pictures.h\"\n\n"
               "namespace pictures {\nnamespace {\n\n");
  std::vector<platform::Picture> painted;
  for (const Painter& p : kPainters) painted.push_back(p.paint());
  for (size_t i = 0; i < painted.size(); ++i) {
    std::fprintf(out, "const std::uint32_t kPixels%zu[] = {", i);
    const std::vector<std::uint32_t>& pixels = painted[i].pixels;
    for (size_t j = 0; j < pixels.size(); ++j)
      std::fprintf(out, "%s0x%08X,", j % 8 == 0 ? "\n    " : " ", pixels[j]);
    std::fprintf(out, "\n};\n\n");
  }
  std::fprintf(out, "}  // namespace\n\nconst PaintedPicture kPaintedPictures[] = {\n");
  for (size_t i = 0; i < painted.size(); ++i) {
    std::fprintf(out, "    {\"%s\", %d, %d, %s, kPixels%zu},\n", painted[i].name.c_str(),
                 painted[i].width, painted[i].height, kPainters[i].icon ? "true" : "false", i);
  }
  std::fprintf(out,
               "};\nconst std::size_t kPaintedPictureCount = %zu;\n\n}  // namespace pictures\n",
               painted.size());
  const bool written = std::fclose(out) == 0;
  if (!written || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
