#pragma once
// The user's books folder, where the program works when it is started from
// its desktop entry (tlvx --books) rather than from a terminal.

#include <string>

namespace platform {

// The folder: WIN.INI's "Books" entry of its section [TALLIVEX] ("~/" at
// its start is the home folder), else ~/Documents/TALLIVEX.
std::string BooksFolder();
// Makes the folder when it is missing (its parents too); false with the
// reason, for the user, when it cannot.
bool MakeBooksFolder(const std::string& folder, std::string& problem);

}  // namespace platform
