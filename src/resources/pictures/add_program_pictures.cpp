// Binds the painted pictures and icons to the program's resources, as they
// were painted when the program was built.

#include "resources/pictures.h"
#include "resources/pictures/painted_pictures.h"

void AddProgramPictures(platform::ResourceSet& set) {
  for (std::size_t i = 0; i < pictures::kPaintedPictureCount; ++i) {
    const pictures::PaintedPicture& p = pictures::kPaintedPictures[i];
    platform::Picture picture{p.name, p.width, p.height,
                              std::vector<std::uint32_t>(p.pixels, p.pixels + p.width * p.height)};
    (p.icon ? set.icons : set.bitmaps).push_back(std::move(picture));
  }
}
