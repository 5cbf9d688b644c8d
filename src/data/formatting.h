#pragma once
// The text forms of numbers, dates and list rows.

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
