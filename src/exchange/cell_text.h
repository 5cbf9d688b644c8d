#pragma once
// A field of a CSV file as a message quotes it: in quotes, without the
// blanks around it, at most 20 characters (as the forms quote what was
// typed), so that a long or hostile field cannot flood a message.

#include <string>
#include <string_view>

std::string QuotedCell(std::string_view cell);
// The text without the blanks (and tabs) at either end.
std::string_view TrimmedCell(std::string_view cell);
// The text without the blanks at either end, in lower case: ASCII, the
// Latin-1 capitals as UTF-8 writes them (C3 80..C3 9E), those of Central
// European and Turkish letters (Ő, Ş, Ł; a dotted İ is i), Greek and
// Cyrillic, whatever the locale.
std::string LowerCell(std::string_view cell);
