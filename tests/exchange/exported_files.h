#pragma once
// Files as fund companies, brokers, plans and banks export them, each with
// what importing it by pressing only OK must give: the records of the
// registry or of the NAV history (as the independent reader reads them)
// and the master record, or a refusal naming its line.
//
// NAME.csv holds the file; NAME.want what it must give:
//   registry            the records of the fund's registry follow, one a line
//   history             the records of its NAV history follow
//   master LINE         the master record
//   refused TEXT        the import is refused with a message holding TEXT
//   skipped TEXT        the summary holds TEXT (a skipped line and its reason)

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange_flows.h"

namespace exchange_test {

struct FileOutcome {
  std::string message;  // the message OK showed
  bool stored = false;
  std::vector<std::string> registry, history, master;
};

// A new fund, the file imported into it by pressing only OK.
inline FileOutcome ImportAsItComes(const fs::path& csv) {
  TempDir dir;
  fs::copy_file(csv, dir / "in.csv");
  const auto result = testing_support::RunReplay(
      dir.path(), NewFund("f") + StartImport("!f.dbf", "in.csv") + "click 1\nanswer ok\n");
  FileOutcome outcome;
  for (const std::string& line : result.Lines()) {
    if (line.rfind("message ", 0) == 0) outcome.message = line;
  }
  outcome.stored = outcome.message.find("\"Import Done\"") != std::string::npos;
  outcome.registry = ActiveRecords(dir / "!f.dbf");
  outcome.history = ActiveRecords(dir / "!f.nav");
  outcome.master = ActiveRecords(dir / "ACCOUNTS.DBF");
  return outcome;
}

// Records as the registry and the history show them: by date, a day's records in the order they
// were stored. The order of records in the table itself is not what a user sees: a file written
// newest first gives the same books as one written oldest first.
inline std::vector<std::string> ByDate(std::vector<std::string> records) {
  std::stable_sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find('|')) < b.substr(0, b.find('|'));
  });
  return records;
}

// Whether the outcome is what the .want file says; why not in `why`.
inline bool AsWanted(const FileOutcome& got, const std::string& want, std::string& why) {
  std::vector<std::string> registry, history, master, refused, skipped;
  std::vector<std::string>* list = nullptr;
  std::size_t start = 0;
  while (start < want.size()) {
    std::size_t end = want.find('\n', start);
    if (end == std::string::npos) end = want.size();
    const std::string line = want.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line == "registry") {
      list = &registry;
    } else if (line == "history") {
      list = &history;
    } else if (line.rfind("master ", 0) == 0) {
      master.push_back(line.substr(7));
    } else if (line.rfind("refused ", 0) == 0) {
      refused.push_back(line.substr(8));
    } else if (line.rfind("skipped ", 0) == 0) {
      skipped.push_back(line.substr(8));
    } else if (list != nullptr) {
      list->push_back(line);
    }
  }
  why.clear();
  if (!refused.empty()) {
    if (got.stored) why = "stored where a refusal was wanted";
    for (const std::string& text : refused)
      if (got.message.find(text) == std::string::npos) why += " message lacks " + text;
    if (!got.registry.empty() || got.history.size() > 0) why += " records were stored";
    if (!why.empty()) why += "; message: " + got.message;
    return why.empty();
  }
  if (!got.stored) why = "not stored: " + got.message;
  if (ByDate(got.registry) != ByDate(registry)) why += " registry differs";
  if (ByDate(got.history) != ByDate(history) && !history.empty()) why += " history differs";
  if (!master.empty() && got.master != master) why += " master differs";
  for (const std::string& text : skipped)
    if (got.message.find(text) == std::string::npos) why += " summary lacks " + text;
  if (!why.empty()) {
    why += "\ngot registry:";
    for (const auto& r : got.registry) why += "\n  " + r;
    why += "\ngot history:";
    for (const auto& r : got.history) why += "\n  " + r;
    why += "\ngot master:";
    for (const auto& r : got.master) why += "\n  " + r;
    why += "\nmessage: " + got.message;
  }
  return why.empty();
}

// The files of a folder with their wants, by name.
inline std::vector<fs::path> ExportedFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".csv") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace exchange_test
