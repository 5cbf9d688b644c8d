// The exit statuses of the start-up itself, through the program: what is
// shown without running the program, and each refusal before it runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/independent_readers.h"
#include "support/param_names.h"
#include "support/replay_harness.h"

namespace {

using testing_support::RunProgram;

struct StatusCase {
  std::vector<std::string> args;  // "@" stands for a scratch folder
  int status;
  std::string firstLine;  // of standard output, or of standard error when it says a problem
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << "tlvx";
  for (const std::string& a : c.args) *os << ' ' << a;
}

class StartStatuses : public testing::TestWithParam<StatusCase> {};

TEST_P(StartStatuses, AreNamedByWhatStoppedTheStart) {
  testing_support::TempDir scratch;
  const std::filesystem::path empty = scratch.path() / "empty";
  std::filesystem::create_directory(empty);
  std::vector<std::string> args = GetParam().args;
  for (std::string& a : args) {
    if (a == "@") a = empty.string();
    if (a == "@missing") a = (scratch.path() / "missing").string();
  }
  const auto run = RunProgram(TLVX_BINARY, args, scratch.path());
  EXPECT_EQ(run.status, GetParam().status) << run.errors;
  std::string first = run.status == 0 ? (run.lines.empty() ? "" : run.lines[0])
                                      : run.errors.substr(0, run.errors.find('\n'));
  for (const std::filesystem::path& p : {empty, scratch.path() / "missing"}) {
    if (const auto at = first.find(p.string()); at != std::string::npos)
      first.replace(at, p.string().size(), "@");
  }
  EXPECT_EQ(first, GetParam().firstLine);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartStatuses,
    testing::Values(
        StatusCase{{"--help"},
                   0,
                   "Usage: tlvx [--data-dir DIR | --books] [--vnc [PORT] | --replay SCRIPT | "
                   "--export FOLDER [--separator comma|semicolon] | --check [--repair] | "
                   "--gains YEAR [--method average|fifo] | --backup | --restore FILE]"},
        StatusCase{{"--version"}, 0, "TALLIVEX 1.10"},
        StatusCase{{"--bogus"}, 2, "tlvx: unknown option --bogus"},
        StatusCase{{"--repair"}, 2, "tlvx: --repair goes with --check"},
        StatusCase{{"--gains", "26"},
                   2,
                   "tlvx: --gains takes a year of four digits, such as 2025, not 26"},
        StatusCase{{"--gains", "2026", "--method", "lifo", "--data-dir", "@"},
                   2,
                   "tlvx: --method takes average or fifo, not lifo"},
        StatusCase{{"--check", "--data-dir", "@missing"},
                   2,
                   "tlvx: cannot work in @: No such file or directory"},
        StatusCase{{"--replay", "@"}, 2, "tlvx: cannot read the script @: Is a directory"},
        StatusCase{{"--replay", "@missing"},
                   2,
                   "tlvx: cannot read the script @: No such file or directory"},
        // A command of the command line works on books that are there.
        StatusCase{{"--check", "--data-dir", "@"},
                   1,
                   "There are no books in this folder: ACCOUNTS.DBF is missing."},
        StatusCase{{"--gains", "2026", "--data-dir", "@"},
                   1,
                   "There are no books in this folder: ACCOUNTS.DBF is missing."}),
    testing_support::ReadableParamName());

}  // namespace
