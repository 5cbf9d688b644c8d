#pragma once
// The fund name as its file names carry it.

#include <string>
#include <string_view>

// The typed name with every character a file name of the books may not
// carry replaced by "_": the blank and * \ ? " ' ; : . , /, every control
// character (C0 and DEL), and each byte that is not part of a whole UTF-8
// character. Whole UTF-8 characters stay as typed.
std::string CleanFundName(std::string_view typed);

// A fund's full name as its details keep it: every control character a
// blank and each byte that is not part of a whole UTF-8 character "_"; all
// else as typed.
std::string CleanFullName(std::string_view typed);
