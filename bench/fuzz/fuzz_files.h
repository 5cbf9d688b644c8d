#pragma once
// Shared pieces of the fuzz harnesses: a private scratch directory for the
// input file, and checks that turn silent faults into crashes the fuzzer sees.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The path of `name` in this process's scratch directory (made once with
// mkdtemp, removed at exit).
std::string ScratchPath(const char* name);
// Replaces the file with exactly these bytes.
void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size);
// The lowest free file descriptor: the same number before and after a run
// means the run closed every file it opened.
int LowestFreeDescriptor();
// Stops the run with a message when `holds` is false.
void Require(bool holds, const char* what);

}  // namespace fuzz
