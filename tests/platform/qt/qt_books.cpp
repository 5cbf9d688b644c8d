/*
 * Replays a fixed script of menu choices, typing and clicks through RunReplay in a directory.
 */
#include "qt_books.h"

#include <gtest/gtest.h>

#include "support/replay_harness.h"

namespace qt_testing {

void MakeBooks(const std::filesystem::path& dir) {
  const std::string script =
      "menu 102\ntype 101 \"income\"\nclick 1\n"
      "menu 102\ntype 101 \"growth\"\nclick 1\n"
      "menu 102\ntype 101 \"Bonds\"\nclick 1\n"
      "menu 101\nfile \"!income.dbf\"\nexpect dialog TRANSLIST\n"
      "click 203\ntype 701 \"03/14/26\"\ntype 702 \"1000\"\ntype 703 \"12.50\"\nclick 1\n"
      "click 203\ntype 705 \"Reinvest\"\ntype 702 \"250\"\ntype 703 \"12.80\"\nclick 1\n"
      "expect rows 601 2\nclick 2\n";
  testing_support::ReplayResult run = testing_support::RunReplay(dir, script);
  // ASSERT_EQ leaves only this function, so a caller that must stop has to check HasFatalFailure
  // itself.
  ASSERT_EQ(run.exitStatus, 0) << run.transcript;
}

}  // namespace qt_testing
