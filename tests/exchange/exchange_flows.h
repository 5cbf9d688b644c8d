#pragma once
// Building blocks of the import and export flows: script lines, the fund
// files read back by the independent readers, and whole files compared.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "registry/registry_flows.h"
#include "support/independent_readers.h"
#include "support/replay_harness.h"

namespace exchange_test {

namespace fs = std::filesystem;
using registry_test::ExpectMessage;
using registry_test::ExpectRow;
using registry_test::ExpectText;
using registry_test::NewFund;
using registry_test::OpenRegistry;
using registry_test::Quoted;
using registry_test::RunFlow;
using registry_test::TransRow;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// File/Import into a fund's file from a CSV file; the preview is then up.
inline std::string StartImport(const std::string& fundFile, const std::string& csvFile) {
  return "menu 120\nfile " + Quoted(fundFile) + "\nfile " + Quoted(csvFile) +
         "\nexpect dialog IMPORT\n";
}

// The summary's line for transactions whose shares the file did not give.
inline std::string SharesComputedLine(int transactions) {
  return "\n" + std::to_string(transactions) +
         (transactions == 1 ? " transaction's" : " transactions'") +
         " shares computed from the dollars over the NAV (the file gives none).";
}

// The import's summary; `more` holds its lines after the counts.
inline std::string ImportDone(const std::string& csvFile, const std::string& what, int added,
                              int skipped, const std::string& more = "") {
  return ExpectMessage("Imported " + csvFile + " into " + what + ":\n" + std::to_string(added) +
                           " added, " + std::to_string(skipped) +
                           " skipped that were there already." + more,
                       "Import Done") +
         ExpectText(820, "Done: " + std::to_string(added) + " added, " + std::to_string(skipped) +
                             " skipped.") +
         "answer ok\n";
}

// The status line of a refusal: its message on one line.
inline std::string StatusOf(std::string message) {
  for (char& c : message)
    if (c == '\n') c = ' ';
  return message;
}

// A refused import: its message, the same in the status line, then the
// dialog is left with Cancel.
inline std::string ImportRefused(const std::string& message) {
  return ExpectMessage(message, "ERROR:  IMPORT REFUSED") + "answer ok\n" +
         ExpectText(820, StatusOf(message)) + "expect dialog IMPORT\nclick 2\n";
}

inline const fs::path& ReadersDir() {
  static const fs::path dir = fs::path(TLVX_TEST_SOURCE_DIR) / "platform/softc/readers";
  return dir;
}

// The active records of a table as Debian's python3-dbfread reads them,
// fields joined by "|", in file order.
inline std::vector<std::string> ActiveRecords(const fs::path& table) {
  TempDir scratch;
  const auto run = testing_support::RunReader(
      testing_support::kPython, ReadersDir() / "dbf_dump.py", {table.string()}, scratch.path());
  EXPECT_EQ(run.status, 0) << run.errors;
  return testing_support::LinesStartingWith(run, "active");
}

// The entries of an index as Perl's XBase walks it: "[KEY] RECORD". It
// knows an index by the name's ending, so a NAV history index is read from
// a copy named .ntx.
inline std::vector<std::string> IndexEntries(const fs::path& index) {
  TempDir scratch;
  const fs::path copy = scratch / "index.ntx";
  fs::copy_file(index, copy);
  const auto run = testing_support::RunReader(testing_support::kPerl, ReadersDir() / "ntx_dump.pl",
                                              {copy.string()}, scratch.path());
  EXPECT_EQ(run.status, 0) << run.errors;
  return testing_support::LinesStartingWith(run, "entry");
}

// A NAV history of that many rows from 2024-01-01 on (28 days a month), the
// NAV a dollar higher each day: 60 rows are more than a leaf of a date
// index holds, so importing them splits it.
inline std::string NavRows(int count) {
  std::string text = "Date,NAV\n";
  for (int day = 0; day < count; ++day) {
    char row[32];
    std::snprintf(row, sizeof row, "2024-%02d-%02d,%d.00\n", 1 + day / 28 % 12, 1 + day % 28,
                  10 + day % 9000);
    text += row;
  }
  return text;
}

// Transactions on the same days with the same NAVs: a purchase of $100,
// every third day a sale of $10; shares computed.
inline std::string TransactionRows(int count) {
  std::string text = "Date,Type,Dollars,NAV\n";
  for (int day = 0; day < count; ++day) {
    char row[48];
    std::snprintf(row, sizeof row, "2024-%02d-%02d,%s,%d,%d.00\n", 1 + day / 28 % 12, 1 + day % 28,
                  day % 3 == 2 ? "Sell" : "Buy", day % 3 == 2 ? 10 : 100, 10 + day % 9000);
    text += row;
  }
  return text;
}

// Every file of a folder with its bytes.
inline testing_support::FolderImage FilesIn(const fs::path& dir) {
  return testing_support::ReadFolderFiles(dir);
}

}  // namespace exchange_test
