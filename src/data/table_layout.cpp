#include "data/table_layout.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

const char* TypeWords(int type) {
  switch (std::toupper(type & 0xFF)) {
    case 'C':
      return "a character field";
    case 'N':
      return "a numeric field";
    case 'D':
      return "a date field";
    default:
      return "a field of another type";
  }
}

// Field lengths as the library sets them: a date is always 8 wide, a
// character or date field has no decimals.
SCDDFIELD AsStored(const SCDDFIELD& f) {
  SCDDFIELD stored = f;
  stored.type = static_cast<int16_t>(std::toupper(f.type & 0xFF));
  if (stored.type == 'D') stored.length = 8;
  if (stored.type != 'N') stored.decimals = 0;
  return stored;
}

}  // namespace

std::string LayoutDifference(int16_t table, const SCDDFIELD* layout, std::size_t count) {
  std::vector<SCDDFIELD> present;
  for (int16_t i = 0;; ++i) {
    SCDDFIELD field{};
    if (SCDDFINFO(table, i, &field) != SC_SUCCESS) break;
    present.push_back(field);
  }
  auto position_of = [&](const std::string& name) -> std::ptrdiff_t {
    for (std::size_t i = 0; i < present.size(); ++i)
      if (UpperCase(present[i].name) == name) return static_cast<std::ptrdiff_t>(i);
    return -1;
  };

  for (std::size_t i = 0; i < count; ++i) {
    const SCDDFIELD want = AsStored(layout[i]);
    const std::string name = UpperCase(want.name);
    const std::ptrdiff_t at = position_of(name);
    if (at < 0) return "the field " + name + " is missing";
    if (static_cast<std::size_t>(at) != i)
      return "the field " + name + " is field " + std::to_string(at + 1) + ", not field " +
             std::to_string(i + 1);
    const SCDDFIELD& have = present[i];
    if (have.type != want.type)
      return "the field " + name + " is " + TypeWords(have.type) + ", not " + TypeWords(want.type);
    if (have.length != want.length)
      return "the field " + name + " is " + std::to_string(have.length) + " characters wide, not " +
             std::to_string(want.length);
    if (have.decimals != want.decimals)
      return "the field " + name + " has " + std::to_string(have.decimals) + " decimals, not " +
             std::to_string(want.decimals);
  }
  if (present.size() > count)
    return "the field " + UpperCase(present[count].name) + " does not belong there";
  return {};
}
