#pragma once
// Books for the analysis flows: a fresh directory with funds written by the
// program's file recipes (each transaction's NAV also in the fund's NAV
// history, as the transaction form keeps it), a journal printer, and runs
// of the program on them.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/replay_harness.h"

namespace analysis_test {

class AnalysisBooks {
 public:
  AnalysisBooks();
  const std::filesystem::path& dir() const { return dir_.path(); }

  void Fund(const std::string& stem, double nav, double shares);
  // A transaction and its NAV in the history; its record number.
  int Trade(const std::string& stem, const std::string& date, double dollars, double nav,
            double shares, const std::string& action);
  void Nav(const std::string& stem, const std::string& date, double nav);

  testing_support::ReplayResult Run(const std::string& script,
                                    platform::CivilDate today = testing_support::kTestToday) const;
  std::vector<std::string> JournalLines() const;

  // Every file of the books with its bytes and time of change.
  std::map<std::string, std::string> Snapshot() const;

 private:
  testing_support::TempDir dir_;
};

// The chart's series as the transcript's dump gives them: per series its
// name, unit and points ("2026-01-05 10").
struct DumpedSeries {
  std::string name, unit, axis;
  std::vector<std::string> points;
};
std::vector<DumpedSeries> ChartSeriesInDump(const testing_support::ReplayResult& result, int id);
// The dates the chart showed in the last dump, "2026-01-05 2026-09-01";
// empty when it showed every point.
std::string ChartRangeInDump(const testing_support::ReplayResult& result, int id);

}  // namespace analysis_test
