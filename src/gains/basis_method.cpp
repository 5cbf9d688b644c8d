#include "gains/basis_method.h"

#include <cctype>

#include "platform/win/windows.h"

namespace {

constexpr int kEntryRoom = 64;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

const char* MethodName(BasisMethod method) {
  return method == BasisMethod::Fifo ? "FIFO" : "Average cost";
}

const char* MethodWord(BasisMethod method) {
  return method == BasisMethod::Fifo ? "fifo" : "average";
}

std::optional<BasisMethod> MethodOfWord(std::string_view word) {
  word = Trimmed(word);
  for (BasisMethod method : kBasisMethods) {
    if (SameNoCase(word, MethodWord(method))) return method;
  }
  return std::nullopt;
}

DefaultMethod DefaultBasisMethod() {
  char entry[kEntryRoom] = {};
  GetProfileString("TALLIVEX", "Basis", "", entry, kEntryRoom);
  DefaultMethod chosen;
  if (Trimmed(entry).empty()) return chosen;
  if (const auto method = MethodOfWord(entry)) {
    chosen.method = *method;
  } else {
    chosen.note = "WIN.INI's Basis=" + std::string(Trimmed(entry)) +
                  " is neither average nor fifo: average cost is used.";
  }
  return chosen;
}
