#pragma once
// Header words of the columns as sources write them in Greek, Turkish,
// Hungarian, Japanese, Korean, Chinese (simplified and traditional),
// Hebrew, Russian and Ukrainian, Arabic and Thai, and the amount words of
// Spanish-speaking sources: the import's column guess takes them beside its
// own. Lower case (as LowerCell gives it).

#include <string_view>
#include <vector>

// A word of a column's name and the rank it gives the column for a role
// (lower is better); kNotThisRole says the column is none of the role's
// whatever else it holds. A whole word matches only the whole name.
inline constexpr int kNotThisRole = 99;
struct HeaderWord {
  std::string_view text;
  int rank;
  bool whole = false;
};
using HeaderWords = std::vector<HeaderWord>;

const HeaderWords& ScriptDateWords();
const HeaderWords& ScriptNavWords();
const HeaderWords& ScriptTypeWords();
const HeaderWords& ScriptDollarsWords();
const HeaderWords& ScriptSharesWords();
