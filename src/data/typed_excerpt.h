#pragma once
// What a message quotes of a text the user typed.

#include <string>
#include <string_view>

// Messages quote at most this many characters of a typed text.
inline constexpr std::size_t kMostQuotedCharacters = 20;

// The text without the blanks and tabs around it; when it is longer than
// kMostQuotedCharacters characters, its first ones (never half a UTF-8
// character) followed by "...".
std::string TypedExcerpt(std::string_view typed);
// The same, of at most `most` characters.
std::string TypedExcerpt(std::string_view typed, std::size_t most);
