#include "analysis_books.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_books.h"

namespace analysis_test {

namespace fs = std::filesystem;

AnalysisBooks::AnalysisBooks() {
  testing_support::WriteFile(dir() / "win.ini", testing_support::JournalPrinter("print.journal"));
}

void AnalysisBooks::Fund(const std::string& stem, double nav, double shares) {
  testing_support::WriteFund(dir(), stem, nav, shares, "=");
}

int AnalysisBooks::Trade(const std::string& stem, const std::string& date, double dollars,
                         double nav, double shares, const std::string& action) {
  const int record =
      testing_support::WriteTransaction(dir(), stem, date, dollars, nav, shares, action);
  Nav(stem, date, nav);
  return record;
}

void AnalysisBooks::Nav(const std::string& stem, const std::string& date, double nav) {
  testing_support::WriteNav(dir(), stem, date, nav);
}

testing_support::ReplayResult AnalysisBooks::Run(const std::string& script,
                                                 platform::CivilDate today) const {
  return testing_support::RunReplay(dir(), script, today);
}

std::vector<std::string> AnalysisBooks::JournalLines() const {
  std::vector<std::string> lines;
  std::ifstream journal(dir() / "print.journal");
  for (std::string line; std::getline(journal, line);) lines.push_back(line);
  return lines;
}

std::map<std::string, std::string> AnalysisBooks::Snapshot() const {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir())) {
    if (!e.is_regular_file() || e.path().filename() == "print.journal") continue;
    const auto changed = fs::last_write_time(e.path()).time_since_epoch().count();
    files[e.path().filename().string()] =
        std::to_string(changed) + "|" + testing_support::ReadFile(e.path());
  }
  return files;
}

std::vector<DumpedSeries> ChartSeriesInDump(const testing_support::ReplayResult& result, int id) {
  std::vector<DumpedSeries> series;
  bool inChart = false;
  for (const std::string& line : result.Lines()) {
    if (line.rfind("  control ", 0) == 0) {
      inChart = line.rfind("  control " + std::to_string(id) + " CHART ", 0) == 0;
      if (inChart) series.clear();  // the last dump counts
      continue;
    }
    if (!inChart) continue;
    if (line.rfind("    range ", 0) == 0) continue;
    if (line.rfind("    series ", 0) == 0) {
      // series N "NAME" "UNIT" axis AXIS points K
      const auto q1 = line.find('"'), q2 = line.find('"', q1 + 1);
      const auto q3 = line.find('"', q2 + 1), q4 = line.find('"', q3 + 1);
      const auto axis = line.find(" axis ", q4), points = line.find(" points ", q4);
      series.push_back({line.substr(q1 + 1, q2 - q1 - 1),
                        line.substr(q3 + 1, q4 - q3 - 1),
                        axis == std::string::npos ? "" : line.substr(axis + 6, points - axis - 6),
                        {}});
    } else if (line.rfind("      point ", 0) == 0 && !series.empty()) {
      series.back().points.push_back(line.substr(12));
    } else {
      inChart = false;
    }
  }
  return series;
}

std::string ChartRangeInDump(const testing_support::ReplayResult& result, int id) {
  std::string range;
  bool inChart = false;
  for (const std::string& line : result.Lines()) {
    if (line.rfind("  control ", 0) == 0) {
      inChart = line.rfind("  control " + std::to_string(id) + " CHART ", 0) == 0;
      if (inChart) range.clear();
    } else if (inChart && line.rfind("    range ", 0) == 0) {
      range = line.substr(10);
    }
  }
  return range;
}

}  // namespace analysis_test
