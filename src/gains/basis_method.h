#pragma once
// The two ways the basis of the shares sold is worked out: average cost
// (what most fund companies report for mutual funds) and first in, first
// out. The default comes from WIN.INI, [TALLIVEX] Basis=average|fifo.

#include <optional>
#include <string>
#include <string_view>

enum class BasisMethod { Average, Fifo };
inline constexpr BasisMethod kBasisMethods[] = {BasisMethod::Average, BasisMethod::Fifo};

// "Average cost", "FIFO": as the dialogs offer them and the report names them.
const char* MethodName(BasisMethod method);
// "average", "fifo": the word of WIN.INI and of the command line.
const char* MethodWord(BasisMethod method);
// The method of the word, in any letter case and with blanks around it.
std::optional<BasisMethod> MethodOfWord(std::string_view word);

struct DefaultMethod {
  BasisMethod method = BasisMethod::Average;
  // Why the entry of WIN.INI was not taken, "" when it was (or there is none).
  std::string note;
};
// WIN.INI's Basis entry; average cost when there is none or it names neither.
DefaultMethod DefaultBasisMethod();
