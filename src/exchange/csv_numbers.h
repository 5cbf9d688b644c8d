#pragma once
// Numbers as CSV files write them: a decimal point or comma, thousands
// separators, a currency sign. They are read into the plain text the
// program's own number checks take ("1.234,50" with a decimal comma is
// "1234.50"); a thousands separator is accepted only between groups of
// three digits, so that "12,5" is never read as 125.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DecimalMark { Point, Comma };
enum class Thousands { None, Comma, Point, Blank, Apostrophe };

struct NumberFormat {
  DecimalMark decimal = DecimalMark::Point;
  Thousands thousands = Thousands::None;
};

const char* DecimalMarkName(DecimalMark mark);
std::optional<DecimalMark> DecimalMarkNamed(std::string_view name);
const char* ThousandsName(Thousands thousands);
std::optional<Thousands> ThousandsNamed(std::string_view name);

// The plain text of the number in the cell ("-1234.50"), or the reason it
// is none in that format. An empty cell gives an empty text.
std::optional<std::string> PlainNumberText(std::string_view cell, const NumberFormat& format,
                                           std::string& why);

// The format the sample texts are written in, judged by where their points
// and commas stand; the separator between the fields decides a tie.
NumberFormat GuessNumberFormat(const std::vector<std::string>& samples, char separator);
