#include "support/books_checks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "books/books_journal.h"
#include "platform/softc/softc.h"
#include "platform/win/quoted_text.h"
#include "support/file_bytes.h"
#include "support/index_walk.h"
#include "support/replay_harness.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Extension(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? "" : Lower(name.substr(dot));
}

bool IsTable(const std::string& name) {
  return Extension(name) == ".dbf" || Extension(name) == ".nav";
}
bool IsIndex(const std::string& name) {
  return Extension(name) == ".ntx" || Extension(name) == ".nax";
}

// A table's records read from its bytes, or why they cannot be.
struct Table {
  std::vector<std::string> records;  // deletion mark first
  std::string problem;
};
Table ReadTable(const fs::path& file) {
  const std::string b = ReadFile(file);
  Table t;
  if (b.size() < 32) {
    t.problem = "shorter than a table header";
    return t;
  }
  const uint64_t count = LittleEndian(b, 4, 4), header = LittleEndian(b, 8, 2),
                 record = LittleEndian(b, 10, 2);
  const uint64_t end = header + count * record;
  if (header < 33 || record == 0 || end > b.size()) {
    t.problem = "its record count " + std::to_string(count) + " does not fit its size";
    return t;
  }
  if (b.size() > end + 1 || (b.size() == end + 1 && static_cast<unsigned char>(b[end]) != 0x1A)) {
    t.problem = "it holds more than its " + std::to_string(count) + " records";
  }
  for (uint64_t i = 0; i < count; ++i)
    t.records.push_back(
        b.substr(static_cast<size_t>(header + i * record), static_cast<size_t>(record)));
  return t;
}

using Entries = IndexEntries;

// The entries of an index in walk order, or why they cannot be read.
std::optional<Entries> SoundWalk(const fs::path& file, std::string* problem) {
  LibrarySession library;
  int16_t index = -1;
  if (const int16_t opened = SCDCOPENX(&index, file.c_str(), 0); opened < 0) {
    *problem = std::string("it does not open: ") + SCDErrorText(opened);
    return std::nullopt;
  }
  IndexWalk walk = WalkIndex(index);
  const bool ordered =
      std::is_sorted(walk.entries.begin(), walk.entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  if (!ordered) {
    *problem = "its keys are out of order";
    return std::nullopt;
  }
  if (walk.end != SC_EMPTY && walk.end != SC_END) {
    *problem = std::string("its walk failed: ") + SCDErrorText(walk.end);
    return std::nullopt;
  }
  return std::move(walk.entries);
}

std::string FirstWord(const std::string& text) {
  const auto blank = text.find(' ');
  return blank == std::string::npos ? text : text.substr(0, blank);
}

std::string Shares(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// The index beside a table, and where a record's key lies in the record.
struct Pairing {
  std::string index;
  size_t key_at;
  size_t keyLength;
};
std::optional<Pairing> IndexOf(const std::string& table) {
  if (table == "ACCOUNTS.DBF") return Pairing{"ACCOUNTS.NTX", 1, 12};
  if (table == "FUNDINFO.DBF") return Pairing{"FUNDINFO.NTX", 1, 6};
  const std::string stem = table.substr(0, table.size() - 4);
  if (table.size() > 4 && Extension(table) == ".dbf") return Pairing{stem + ".ntx", 1, 8};
  if (table.size() > 4 && Extension(table) == ".nav") return Pairing{stem + ".nax", 1, 8};
  return std::nullopt;
}

std::vector<std::string> FundFiles(const fs::path& dir) {
  std::vector<std::string> funds;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("!") && Extension(name) == ".dbf") funds.push_back(name);
  }
  std::sort(funds.begin(), funds.end());
  return funds;
}

}  // namespace

BooksContents ReadBooksContents(const fs::path& dir) {
  BooksContents contents;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == kBooksJournal || name == "win.ini") continue;
    std::string text;
    if (IsTable(name)) {
      const Table t = ReadTable(entry.path());
      text = "table " + t.problem + "\n";
      for (const std::string& r : t.records) text += r + "\n";
    } else if (IsIndex(name)) {
      std::string problem;
      const auto entries = SoundWalk(entry.path(), &problem);
      text = "index " + problem + "\n";
      for (const auto& [key, record] : entries.value_or(Entries{}))
        text += key + " " + std::to_string(record) + "\n";
    } else {
      text = ReadFile(entry.path());
    }
    contents[name] = text;
  }
  return contents;
}

std::vector<std::string> BooksProblems(const fs::path& dir) {
  std::vector<std::string> problems;
  auto problem = [&problems](const std::string& file, const std::string& what) {
    problems.push_back(file + ": " + what);
  };
  std::map<std::string, Table> tables;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && IsTable(name)) tables[name] = ReadTable(entry.path());
  }
  for (const auto& [name, table] : tables) {
    if (!table.problem.empty()) problem(name, table.problem);
    const auto pairing = IndexOf(name);
    if (!pairing) continue;
    std::string walk_problem;
    const auto entries = SoundWalk(dir / pairing->index, &walk_problem);
    if (!entries) {
      problem(pairing->index, walk_problem);
      continue;
    }
    Entries expected;
    for (size_t i = 0; i < table.records.size(); ++i) {
      const std::string& r = table.records[i];
      if (r[0] == '*') continue;
      expected.emplace_back(r.substr(pairing->key_at, pairing->keyLength),
                            static_cast<int32_t>(i + 1));
    }
    Entries found = *entries;
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    if (found != expected) {
      problem(pairing->index, "its " + std::to_string(found.size()) +
                                  " keys are not one for each of the " +
                                  std::to_string(expected.size()) + " active records of " + name);
    }
  }

  // The master file against the funds.
  std::map<std::string, int> masters;  // fund file name -> active records
  if (auto master = tables.find("ACCOUNTS.DBF"); master != tables.end()) {
    for (const std::string& r : master->second.records) {
      if (r[0] == '*' || r.size() < 34) continue;
      const std::string fund = FirstWord(r.substr(1, 12));
      ++masters[fund];
      const std::string stem = fund.substr(0, fund.size() - 4);
      for (const char* ext : {".dbf", ".ntx", ".nav", ".nax"}) {
        if (!fs::exists(dir / (stem + ext)))
          problem(fund, "its file " + stem + ext + " is missing");
      }
      auto rows = tables.find(fund);
      if (rows == tables.end()) continue;
      double sum = 0;
      for (const std::string& t : rows->second.records) {
        if (t[0] == '*' || t.size() < 51) continue;
        const double shares = std::strtod(t.substr(26, 13).c_str(), nullptr);
        const std::string action = FirstWord(t.substr(39, 12));
        sum += action == "Deposit" || action == "Reinvest" ? shares : -shares;
      }
      const double balance = std::strtod(r.substr(20, 13).c_str(), nullptr);
      if (Shares(balance) != Shares(sum))
        problem(fund, "master shares " + Shares(balance) + " but its rows sum to " + Shares(sum));
    }
  } else {
    problem("ACCOUNTS.DBF", "missing");
  }
  // The funds' details: a record for a fund the master carries, one a fund.
  if (auto details = tables.find("FUNDINFO.DBF"); details != tables.end()) {
    std::map<std::string, int> described;
    for (const std::string& r : details->second.records) {
      if (r[0] == '*' || r.size() < 79) continue;
      const std::string fund = "!" + FirstWord(r.substr(1, 6)) + ".dbf";
      if (++described[fund] > 1) problem("FUNDINFO.DBF", "two records of " + fund);
      if (masters[fund] != 1) problem("FUNDINFO.DBF", "details of " + fund + ", a fund not kept");
    }
  }
  std::string script;
  for (const std::string& fund : FundFiles(dir)) {
    if (masters[fund] != 1)
      problem(fund, std::to_string(masters[fund]) + " active master records carry it");
    script += "menu 101\nfile " + platform::Quoted(fund) + "\nexpect dialog TRANSLIST\nclick 2\n";
  }

  const ReplayResult run = RunReplay(dir, script);
  if (run.exitStatus != 0 || !run.LinesStartingWith("message ").empty())
    problem("the program", "did not open every fund without a message:\n" + run.transcript);
  return problems;
}

}  // namespace testing_support
