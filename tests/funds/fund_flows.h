#pragma once
// Building blocks of the fund flows: script lines and the rows the fund list
// is expected to show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win/quoted_text.h"
#include "support/replay_harness.h"
#include "support/script_lines.h"

namespace funds_test {

// A text in script quotes, escaped as the transcript writes it.
using platform::Quoted;

// File/New with the name typed, from the main window.
inline std::string NewFundFromMenu(const std::string& typed) {
  return "menu 102\nexpect dialog NEWFUND\ntype 101 " + Quoted(typed) + "\nclick 1\n";
}

inline std::string NewFundsFromMenu(std::initializer_list<const char*> names) {
  std::string script;
  for (const char* name : names) script += NewFundFromMenu(name);
  return script;
}

inline std::string Blanks(int count) {
  return std::string(static_cast<size_t>(std::max(1, count)), ' ');
}

// A fund list row from its shown pieces: the file name in 12 columns, the
// NAV ending in column 24, the trend in 26, the shares ending in 44 and the
// value in 65.
inline std::string FundRow(std::string fileName, const std::string& nav, const std::string& trend,
                           const std::string& shares, const std::string& value) {
  if (fileName.size() < 12) fileName.resize(12, ' ');
  return fileName + Blanks(11 - static_cast<int>(nav.size())) + "$" + nav + " " + trend +
         Blanks(18 - static_cast<int>(shares.size())) + shares +
         Blanks(20 - static_cast<int>(value.size())) + "$" + value;
}

// The row of a fund as it is made: NAV 0, shares 0, trend "=".
inline std::string NewFundRow(const std::string& fileName) {
  return FundRow(fileName, "0.00", "=", "0.000", "0.00");
}

// A row with the fund's full name (and ticker) in the column after the value.
inline std::string WithFullName(std::string row, const std::string& fullName) {
  if (row.size() < 67) row.resize(67, ' ');
  return row + fullName;
}

inline std::string ExpectRow(int row, const std::string& text) {
  return "expect row 201 " + std::to_string(row) + " " + Quoted(text) + "\n";
}

using testing_support::ExpectMessage;

// Runs a script in dir and checks that it ran to its end with every expect
// line met.
inline testing_support::ReplayResult RunFlow(const std::filesystem::path& dir,
                                             const std::string& script) {
  testing_support::ReplayResult result = testing_support::RunReplay(dir, script);
  EXPECT_EQ(result.exitStatus, 0) << "script:\n"
                                  << script << "\ntranscript:\n"
                                  << result.transcript;
  // Every message box comes right after a beep.
  const std::vector<std::string> lines = result.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("message ", 0) != 0) continue;
    EXPECT_TRUE(i > 0 && lines[i - 1] == "beep") << lines[i] << "\ntranscript:\n"
                                                 << result.transcript;
  }
  return result;
}

}  // namespace funds_test
