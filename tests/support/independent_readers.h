#pragma once
// The independent readers of the suite (Debian's python3-dbfread and
// libdbd-xbase-perl, driven by the scripts in tests/platform/softc/readers),
// run on files the program wrote.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* kPython = "/usr/bin/python3";
inline constexpr const char* kPerl = "/usr/bin/perl";

struct ReaderRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output
  std::string errors;              // standard error
};

// Runs the interpreter on the reader script without a shell: the arguments
// go to the program as they are, whatever characters the paths hold. Its
// output is kept in files of the scratch folder.
ReaderRun RunReader(const char* interpreter, const std::filesystem::path& script,
                    const std::vector<std::string>& arguments,
                    const std::filesystem::path& scratch);

// Runs a program with the arguments, the same way, with the suite's today
// (TALLIVEX_TODAY) unless the environment already names one.
ReaderRun RunProgram(const char* program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& scratch);

// The lines that begin with the word and a blank, without them.
std::vector<std::string> LinesStartingWith(const ReaderRun& run, const std::string& word);

}  // namespace testing_support
