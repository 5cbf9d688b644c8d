#include "gains/basis_method.h"


#include "platform/win/text_case.h"
#include "platform/win/windows.h"

namespace {

constexpr int kEntryRoom = 64;

}  // namespace

const char* MethodName(BasisMethod method) {
  return method == BasisMethod::Fifo ? "FIFO" : "Average cost";
}

const char* MethodWord(BasisMethod method) {
  return method == BasisMethod::Fifo ? "fifo" : "average";
}

std::optional<BasisMethod> MethodOfWord(std::string_view word) {
  word = platform::TrimmedText(word);
  for (BasisMethod method : kBasisMethods) {
    if (platform::SameTextIgnoringCase(word, MethodWord(method))) return method;
  }
  return std::nullopt;
}

DefaultMethod DefaultBasisMethod() {
  char entry[kEntryRoom] = {};
  GetProfileString("TALLIVEX", "Basis", "", entry, kEntryRoom);
  DefaultMethod chosen;
  if (platform::TrimmedText(entry).empty()) return chosen;
  if (const auto method = MethodOfWord(entry)) {
    chosen.method = *method;
  } else {
    chosen.note = "WIN.INI's Basis=" + std::string(platform::TrimmedText(entry)) +
                  " is neither average nor fifo: average cost is used.";
  }
  return chosen;
}
