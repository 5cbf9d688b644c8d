#pragma once
// Header words of the columns as Baltic (Estonian, Latvian, Lithuanian),
// Romanian, Slovenian, Indonesian and Spanish-speaking Latin American
// sources write them, and the names of columns of changes (a day's change,
// a percentage) that are never a price. Lower case (as LowerCell gives it);
// the import's column guess takes them before its own lists.

#include <string_view>

#include "exchange/script_header_words.h"

const HeaderWords& RegionalDateWords();
const HeaderWords& RegionalNavWords();
const HeaderWords& RegionalTypeWords();
const HeaderWords& RegionalDollarsWords();
const HeaderWords& RegionalSharesWords();

// Whether a lower-case column name names a change or a percentage
// ("Change", "Var.", "Sprememba (%)"): such a column is never the NAV.
bool NamesAChange(std::string_view lowerName);
