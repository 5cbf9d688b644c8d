#pragma once
// Building blocks of the registry flows: script lines, expected rows, and a
// run that must end well.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/quoted_text.h"
#include "support/replay_harness.h"
#include "support/script_lines.h"

namespace registry_test {

inline constexpr const char* kToday = "12/22/26";

// A text in script quotes, escaped as the transcript writes it.
using platform::Quoted;

// File/New: a fund named name.
inline std::string NewFund(const std::string& name) {
  return "menu 102\nexpect dialog NEWFUND\ntype 101 " + Quoted(name) + "\nclick 1\n";
}

// File/Open of a fund file; the registry is then up.
inline std::string OpenRegistry(const std::string& file) {
  return "menu 101\nfile " + Quoted(file) + "\nexpect dialog TRANSLIST\n";
}

// Add: a transaction typed into the form, its shares as the form computes them.
inline std::string AddTrans(const std::string& date, const std::string& type,
                            const std::string& dollars, const std::string& nav) {
  return "click 203\nexpect dialog TRANSFORM\nexpect title \"Transaction Form (Add Mode)\"\n"
         "type 701 " +
         Quoted(date) + "\ntype 705 " + Quoted(type) + "\ntype 702 " + Quoted(dollars) +
         "\ntype 703 " + Quoted(nav) + "\nclick 1\nexpect dialog TRANSLIST\n";
}

inline std::string ExpectText(int id, const std::string& text) {
  return "expect text " + std::to_string(id) + " " + Quoted(text) + "\n";
}

inline std::string ExpectRow(int id, int row, const std::string& text) {
  return "expect row " + std::to_string(id) + " " + std::to_string(row) + " " + Quoted(text) + "\n";
}

using testing_support::ExpectMessage;

// The registry's figures: purchases, dollars in fund, NAV, shares, cash value
// and growth as shown.
struct Figures {
  std::string purchases, dollarsInFund, nav, shares, cash, percentage, growth;
};
inline std::string ExpectFigures(const Figures& f) {
  return ExpectText(611, f.purchases) + ExpectText(612, f.dollarsInFund) + ExpectText(613, f.nav) +
         ExpectText(614, f.shares) + ExpectText(615, f.cash) + ExpectText(609, f.percentage) +
         ExpectText(610, f.growth);
}

inline std::string Blanks(int count) {
  return std::string(static_cast<size_t>(count < 1 ? 1 : count), ' ');
}

// A registry row from its shown pieces: the date, the action's letter, the
// NAV ending in column 25, the shares in 46 and the dollars in 68.
inline std::string TransRow(const std::string& date, const std::string& letter,
                            const std::string& nav, const std::string& shares,
                            const std::string& dollars) {
  return " " + date + " " + letter + Blanks(13 - static_cast<int>(nav.size())) + "$" + nav +
         Blanks(21 - static_cast<int>(shares.size())) + shares +
         Blanks(21 - static_cast<int>(dollars.size())) + "$" + dollars;
}

// A NAV trace row: the date, 16 blanks, "$" and the stored NAV text.
inline std::string TraceRow(const std::string& date, const std::string& storedNav) {
  return date + std::string(16, ' ') + "$" + storedNav;
}

// The absolute path a file of dir has in the file dialog's answer.
inline std::string PathIn(const std::filesystem::path& dir, const std::string& name) {
  return (std::filesystem::canonical(dir) / name).string();
}

// Every message box of the run comes right after a beep.
inline void ExpectBeepBeforeEachMessage(const testing_support::ReplayResult& result) {
  const std::vector<std::string> lines = result.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("message ", 0) != 0) continue;
    EXPECT_TRUE(i > 0 && lines[i - 1] == "beep") << "no beep before " << lines[i];
  }
}

// Runs the script in dir; the run must end with status 0 and no failed
// expect, and every message it showed was preceded by a beep.
inline testing_support::ReplayResult RunFlow(const std::filesystem::path& dir,
                                             const std::string& script) {
  testing_support::ReplayResult result = testing_support::RunReplay(dir, script);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_EQ(result.transcript.find("expect failed"), std::string::npos) << result.transcript;
  ExpectBeepBeforeEachMessage(result);
  return result;
}

}  // namespace registry_test
