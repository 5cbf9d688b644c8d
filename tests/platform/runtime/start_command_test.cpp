// The command line of tlvx read into what the start-up does: one row per
// command line, with what it runs and its settings, or why it is refused.

#include "platform/runtime/start_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/param_names.h"

namespace {

using platform::StartCommand;

// Every setting that differs from a bare start, in one line.
std::string Described(const StartCommand& c) {
  static const char* const kModes[] = {"desktop", "replay",  "export", "check",   "gains",
                                       "backup",  "restore", "help",   "version", "refused"};
  std::ostringstream out;
  out << kModes[c.mode];
  if (c.mode == StartCommand::kBadCommand) {
    out << " \"" << c.problem << "\"" << (c.showUsage ? " +usage" : "");
    return out.str();
  }
  if (!c.script.empty()) out << " script=" << c.script;
  if (!c.exportFolder.empty()) out << " folder=" << c.exportFolder;
  if (!c.separator.empty()) out << " separator=" << c.separator;
  if (c.repair) out << " repair";
  if (!c.gainsYear.empty()) out << " year=" << c.gainsYear;
  if (!c.gainsMethod.empty()) out << " method=" << c.gainsMethod;
  if (!c.restoreFrom.empty()) out << " from=" << c.restoreFrom;
  if (c.dataDir) out << " data-dir=" << *c.dataDir;
  if (c.books) out << " books";
  if (c.bwccMissing) out << " bwcc-missing";
  if (c.vncPort) out << " vnc=" << *c.vncPort;
  for (std::size_t i = 1; i < c.toolkitArgs.size(); ++i) out << " toolkit:" << c.toolkitArgs[i];
  return out.str();
}

struct LineCase {
  std::vector<std::string> args;
  std::string outcome;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "tlvx";
  for (const std::string& a : c.args) *os << ' ' << a;
}

class StartCommandLines : public testing::TestWithParam<LineCase> {};

TEST_P(StartCommandLines, ReadIntoWhatTheStartUpDoes) {
  std::vector<std::string> args = GetParam().args;
  std::vector<char*> argv{const_cast<char*>("tlvx")};
  for (std::string& a : args) argv.push_back(a.data());
  const StartCommand command =
      platform::ReadStartCommand(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(Described(command), GetParam().outcome);
  if (command.mode == StartCommand::kDesktop) {
    ASSERT_FALSE(command.toolkitArgs.empty());
    EXPECT_STREQ(command.toolkitArgs[0], "tlvx");  // the toolkit gets the program's name first
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartCommandLines,
    testing::Values(
        LineCase{{}, "desktop"}, LineCase{{"--help"}, "help"}, LineCase{{"-h"}, "help"},
        LineCase{{"--version"}, "version"},
        // --help and --version end the reading; what comes before still counts.
        LineCase{{"--help", "--bogus"}, "help"},
        LineCase{{"--bogus", "--help"}, "refused \"tlvx: unknown option --bogus\" +usage"},
        LineCase{{"-"}, "refused \"tlvx: unknown option -\" +usage"},
        LineCase{{"--replay"}, "refused \"tlvx: --replay needs an argument\" +usage"},
        LineCase{{"--data-dir"}, "refused \"tlvx: --data-dir needs an argument\" +usage"},
        LineCase{{"--check", "--export"}, "refused \"tlvx: --export needs an argument\" +usage"},
        LineCase{{"--replay", "s.txt", "--data-dir", "d"}, "replay script=s.txt data-dir=d"},
        LineCase{{"--replay", "-", "--bwcc-missing"}, "replay script=- bwcc-missing"},
        LineCase{{"--replay", "a", "--replay", "b"}, "replay script=b"},
        // An option's argument is taken whatever it looks like.
        LineCase{{"--data-dir", "--check"}, "desktop data-dir=--check"},
        LineCase{{"--export", "out"}, "export folder=out"}, LineCase{{"--check"}, "check"},
        // The export's separator and decimal mark, in any letter case.
        LineCase{{"--export", "out", "--separator", "Semicolon"},
                 "export folder=out separator=semicolon"},
        LineCase{{"--separator", "comma", "--export", "out"}, "export folder=out separator=comma"},
        LineCase{{"--export", "out", "--separator", "tab"},
                 "refused \"tlvx: --separator takes comma or semicolon, not tab\""},
        LineCase{{"--check", "--separator", "comma"},
                 "refused \"tlvx: --separator goes with --export\" +usage"},
        LineCase{{"--repair", "--check"}, "check repair"},
        LineCase{{"--books", "--check"}, "check books"},
        LineCase{{"--repair"}, "refused \"tlvx: --repair goes with --check\" +usage"},
        LineCase{{"--repair", "--export", "x"},
                 "refused \"tlvx: --repair goes with --check\" +usage"},
        LineCase{
            {"--check", "--export", "x"},
            "refused \"tlvx: --replay, --export, --check, --gains, --backup and --restore cannot "
            "be "
            "given together\""},
        LineCase{
            {"--replay", "s", "--check", "--repair"},
            "refused \"tlvx: --replay, --export, --check, --gains, --backup and --restore cannot "
            "be "
            "given together\""},
        LineCase{{"--backup"}, "backup"},
        LineCase{{"--restore", "backup/auto/2026-12-20.zip", "--data-dir", "d"},
                 "restore from=backup/auto/2026-12-20.zip data-dir=d"},
        LineCase{{"--restore"}, "refused \"tlvx: --restore needs an argument\" +usage"},
        LineCase{{"--restore", "x.zip", "--backup"},
                 "refused \"tlvx: --replay, --export, --check, --gains, --backup and --restore "
                 "cannot be given together\""},
        LineCase{{"--backup", "--data-dir", "d"}, "backup data-dir=d"},
        LineCase{
            {"--backup", "--check"},
            "refused \"tlvx: --replay, --export, --check, --gains, --backup and --restore cannot "
            "be "
            "given together\""},
        LineCase{{"--books", "--data-dir", "d"},
                 "refused \"tlvx: --books and --data-dir cannot be given together\""},
        LineCase{{"--vnc"}, "desktop vnc=5900"}, LineCase{{"--vnc", "5901"}, "desktop vnc=5901"},
        LineCase{{"--vnc", "65535", "--books"}, "desktop books vnc=65535"},
        LineCase{{"--vnc", "--books"}, "desktop books vnc=5900"},
        LineCase{{"--vnc", "0"}, "refused \"tlvx: --vnc takes a port from 1 to 65535, not 0\""},
        LineCase{{"--vnc", "65536"},
                 "refused \"tlvx: --vnc takes a port from 1 to 65535, not 65536\""},
        LineCase{{"--vnc", "000080"},
                 "refused \"tlvx: --vnc takes a port from 1 to 65535, not 000080\""},
        LineCase{{"--vnc", "59a"}, "refused \"tlvx: --vnc takes a port from 1 to 65535, not 59a\""},
        // The toolkit's own options and every other word are passed on to it.
        LineCase{{"-platform", "offscreen", "--data-dir", "d"},
                 "desktop data-dir=d toolkit:-platform toolkit:offscreen"},
        LineCase{{"-platformpluginpath", "p"}, "desktop toolkit:-platformpluginpath toolkit:p"},
        LineCase{{"--vnc", "5901", "extra"}, "desktop vnc=5901 toolkit:extra"},
        // The realised gains of a year: four digits, and a method of the two.
        LineCase{{"--gains", "2025"}, "gains year=2025"},
        LineCase{{"--method", "FIFO", "--gains", "2025", "--data-dir", "d"},
                 "gains year=2025 method=fifo data-dir=d"},
        LineCase{{"--gains", "2025", "--method", "average", "--books"},
                 "gains year=2025 method=average books"},
        LineCase{{"--gains"}, "refused \"tlvx: --gains needs an argument\" +usage"},
        LineCase{{"--gains", "2025", "--method"},
                 "refused \"tlvx: --method needs an argument\" +usage"},
        LineCase{{"--gains", "25"},
                 "refused \"tlvx: --gains takes a year of four digits, such as 2025, not 25\""},
        LineCase{{"--gains", "0202"},
                 "refused \"tlvx: --gains takes a year of four digits, such as 2025, not 0202\""},
        LineCase{{"--gains", "20x5"},
                 "refused \"tlvx: --gains takes a year of four digits, such as 2025, not 20x5\""},
        LineCase{{"--gains", "2025", "--method", "lifo"},
                 "refused \"tlvx: --method takes average or fifo, not lifo\""},
        LineCase{{"--method", "fifo"}, "refused \"tlvx: --method goes with --gains\" +usage"},
        LineCase{
            {"--gains", "2025", "--check"},
            "refused \"tlvx: --replay, --export, --check, --gains, --backup and --restore cannot "
            "be "
            "given together\""}),
    testing_support::ReadableParamName());

}  // namespace
