// Binds the painted pictures and icons to the program's resources.

#include "resources/pictures.h"
#include "resources/pictures/program_pictures.h"

void AddProgramPictures(platform::ResourceSet& set) {
  set.bitmaps.push_back(pictures::MainWindowPicture());
  set.bitmaps.push_back(pictures::SunButtonPicture());
  set.bitmaps.push_back(pictures::BeachPicture());
  set.icons.push_back(pictures::LedgerIcon());
  set.icons.push_back(pictures::CoinIcon());
}
