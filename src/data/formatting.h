#pragma once
// The text forms of numbers, dates and list rows.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/windows.h"

// At most n significant digits, in the shorter of plain and exponent form.
std::string SignificantText(double value, int digits);
// Exactly two (three) decimals: surplus ones cut off, missing ones added.
void FixTwoDecimals(std::string& text);
void FixThreeDecimals(std::string& text);
// The characters up to the first blank.
std::string FirstWord(std::string_view text);
// The first character of the text whole (a UTF-8 lead byte with its
// continuation bytes), so that no half character reaches a list or a page.
std::string FirstCharacter(std::string_view text);
// Today's date as MM/DD/YY.
std::string TodayText();

// Row texts of the fund list and the transaction list.
std::string FundRowText(std::string_view name, double nav, double shares, std::string_view trend);
std::string TransRowText(std::string_view date, double nav, double shares, std::string_view action,
                         double dollars);

// Adds a row to a list of the window, in the fixed-pitch font.
void AddListRow(HWND window, int listId, const std::string& row);
// Add a row to the fund list (kFundList) or the registry (kTransList) of the window, in the
// fixed-pitch font.
void FormatFundRow(std::string_view name, double nav, double shares, std::string_view trend,
                   HWND window);
void FormatTransRow(HWND window, std::string_view date, double nav, double shares,
                    std::string_view action, double dollars);
// The same row put in at row `at` of list 601.
void InsertTransRow(HWND window, int at, std::string_view date, double nav, double shares,
                    std::string_view action, double dollars);

// A registry row as the list keeps it until it is drawn: the fields as the
// registry reads them, each zero-terminated; nav and shares as stored
// (SCDDFGETS), their values read only when the row's text is made. The
// text is TransRowText's of the values SCDDFGET gives.
struct TransRowFields {
  double dollars = 0;
  char date[16] = {};    // as SCDDFGET shows it; empty when it is no date
  char nav[16] = {};     // the stored characters of the N7.2 field
  char shares[16] = {};  // ... of the N13.3 field
  char action[16] = {};  // the 12 characters of the field
};
// The rows put in from row `at` on (-1: after the last) of the registry
// list (kTransList) of the window, in the fixed-pitch font; each row's text
// is made when the list first needs it.
void PutTransRows(HWND window, int at, const TransRowFields* rows, std::size_t count);
