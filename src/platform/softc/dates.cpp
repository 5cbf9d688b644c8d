#include "platform/softc/dates.h"

#include <cstring>

#include "platform/clock/calendar.h"

namespace softc {
namespace {

const std::string kEmptyDate(8, ' ');

// A non-empty run of decimal digits; false for anything else.
bool ReadNumber(const std::string& part, int* value) {
  if (part.empty() || part.size() > 4) return false;
  int v = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

// Appends a value of 0..10^width-1 as exactly `width` digits, zero-filled.
void AppendDigits(int value, int width, std::string* out) {
  const size_t end = out->size() + static_cast<size_t>(width);
  out->resize(end, '0');
  for (size_t i = end; i-- > end - static_cast<size_t>(width) && value > 0; value /= 10) {
    (*out)[i] = static_cast<char>('0' + value % 10);
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int TwoDigits(const char* p) {
  return (p[0] - '0') * 10 + (p[1] - '0');
}

}  // namespace

std::optional<std::string> StoredDateFromText(const char* text) {
  if (text == nullptr) return std::nullopt;
  const size_t length = std::strlen(text);
  // The usual form, MM/DD/YY, read as it stands; any other goes the long way.
  if (length == 8 && text[2] == '/' && text[5] == '/' && IsDigit(text[0]) && IsDigit(text[1]) &&
      IsDigit(text[3]) && IsDigit(text[4]) && IsDigit(text[6]) && IsDigit(text[7])) {
    const int year = platform::YearOfTwoDigits(TwoDigits(text + 6));
    if (!platform::IsCivilDate({year, TwoDigits(text), TwoDigits(text + 3)})) return std::nullopt;
    const char stored[8] = {static_cast<char>('0' + year / 1000),
                            static_cast<char>('0' + year / 100 % 10),
                            text[6],
                            text[7],
                            text[0],
                            text[1],
                            text[3],
                            text[4]};
    return std::string(stored, sizeof stored);
  }
  std::string squeezed;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == ' ') continue;
    squeezed.push_back(text[i] == '\\' ? '/' : text[i]);
  }
  if (squeezed.empty()) return kEmptyDate;
  if (length < 6 || length > 8) return std::nullopt;
  if (squeezed == "//") return kEmptyDate;

  const size_t first = squeezed.find('/');
  if (first == std::string::npos) return std::nullopt;
  const size_t second = squeezed.find('/', first + 1);
  if (second == std::string::npos || squeezed.find('/', second + 1) != std::string::npos) {
    return std::nullopt;
  }
  const std::string yearText = squeezed.substr(second + 1);
  int month = 0, day = 0, year = 0;
  if (!ReadNumber(squeezed.substr(0, first), &month) ||
      !ReadNumber(squeezed.substr(first + 1, second - first - 1), &day) ||
      !ReadNumber(yearText, &year)) {
    return std::nullopt;
  }
  if (yearText.size() <= 2) year = platform::YearOfTwoDigits(year);
  if (!platform::IsCivilDate({year, month, day})) return std::nullopt;

  std::string stored;
  AppendDigits(year, 4, &stored);
  AppendDigits(month, 2, &stored);
  AppendDigits(day, 2, &stored);
  return stored;
}

std::optional<std::string> DisplayDateFromStored(const char* stored) {
  if (std::memcmp(stored, kEmptyDate.data(), 8) == 0) return kEmptyDate;
  for (int i = 0; i < 8; ++i) {
    if (!IsDigit(stored[i])) return std::nullopt;
  }
  const char shown[8] = {stored[4], stored[5], '/',       stored[6],
                         stored[7], '/',       stored[2], stored[3]};
  return std::string(shown, sizeof shown);
}

}  // namespace softc
