#pragma once
// The words of the start-up refusal when the master pair cannot be made or
// opened: the file, and the cause the library and the system gave.

#include <cstdint>
#include <string>

// result: what the library returned (SC_BADFILE for a file that is no valid
// table or index); systemError: errno right after it, for SC_BADOPEN.
// The cause alone, as the second line of such a refusal.
std::string RefusalCause(int16_t result, int systemError);

std::string MasterRefusalText(const std::string& file, bool creating, int16_t result,
                              int systemError);
