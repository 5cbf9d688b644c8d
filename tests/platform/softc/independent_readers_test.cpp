// Files made by our library, read by other tools (Debian's python3-dbfread
// and libdbd-xbase-perl), and tables made by another tool read by ours.

#include "support/independent_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/softc/softc.h"
#include "support/index_walk.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReaders = fs::path(TLVX_TEST_SOURCE_DIR) / "platform/softc/readers";
using testing_support::kPerl;
using testing_support::kPython;
using testing_support::LinesStartingWith;
using testing_support::ReaderRun;

class IndependentReadersTest : public testing::Test {
 protected:
  void SetUp() override { SCDINIT(20, 0); }
  void TearDown() override { SCDTERM(); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  ReaderRun Read(const char* interpreter, const std::string& script,
                 const std::vector<std::string>& arguments) const {
    ReaderRun run =
        testing_support::RunReader(interpreter, kReaders / script, arguments, dir_.path());
    EXPECT_EQ(run.status, 0) << script << " failed (a reader package missing?):\n" << run.errors;
    return run;
  }

  testing_support::TempDir dir_;
};

// A transaction table as the program writes it: dates, amounts, NAVs,
// shares and actions, an empty date, a cut action, one record deleted.
void MakeTransactionTable(const std::string& path) {
  const SCDDFIELD fields[5] = {{"date", 'd', 8, 0},
                               {"trans", 'n', 10, 2},
                               {"nav", 'n', 7, 2},
                               {"shares", 'n', 13, 3},
                               {"action", 'c', 12, 0}};
  ASSERT_GE(SCDDCREATE(path.c_str(), 5, fields, 6), 0);
  int16_t table = -1;
  ASSERT_GE(SCDDOPENX(&table, path.c_str(), 0), 0);
  struct Row {
    const char* date;
    double dollars, nav, shares;
    const char* action;
  };
  const Row rows[] = {{"05/01/93", 100, 12.34, 8.104, "Deposit"},
                      {"", -25.5, 9.99, -2.553, "Withdraw"},
                      {"12/31/99", 9999999.99, 9999.99, 999999999.999, "Reinvest and more"},
                      {"01/05/07", 0, 0, 0, ""}};
  for (const Row& row : rows) {
    SCDDFPUT(table, 0, row.date);
    SCDDFPUT(table, 1, &row.dollars);
    SCDDFPUT(table, 2, &row.nav);
    SCDDFPUT(table, 3, &row.shares);
    SCDDFPUT(table, 4, row.action);
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(table, &record, SC_ADD), SC_SUCCESS);
  }
  ASSERT_GE(SCDDRDEL(table, 2), 0);
  ASSERT_GE(SCDDCLOSE(table), 0);
}

TEST_F(IndependentReadersTest, DbfreadReadsOurTable) {
  const std::string path = PathOf("!abc.dbf");
  MakeTransactionTable(path);
  const ReaderRun run = Read(kPython, "dbf_dump.py", {path});
  EXPECT_EQ(LinesStartingWith(run, "version"), std::vector<std::string>{"3"});
  EXPECT_EQ(LinesStartingWith(run, "records"), std::vector<std::string>{"4"});
  EXPECT_EQ(LinesStartingWith(run, "headerlen"), std::vector<std::string>{"193"});
  EXPECT_EQ(LinesStartingWith(run, "recordlen"), std::vector<std::string>{"51"});
  EXPECT_EQ(LinesStartingWith(run, "field"),
            (std::vector<std::string>{"DATE D 8 0", "TRANS N 10 2", "NAV N 7 2", "SHARES N 13 3",
                                      "ACTION C 12 0"}));
  EXPECT_EQ(LinesStartingWith(run, "active"),
            (std::vector<std::string>{"1993-05-01|100.0|12.34|8.104|Deposit",
                                      "1999-12-31|9999999.99|9999.99|999999999.999|Reinvest and",
                                      "2007-01-05|0.0|0.0|0.0|"}));
  EXPECT_EQ(LinesStartingWith(run, "deleted"),
            std::vector<std::string>{"None|-25.5|9.99|-2.553|Withdraw"});
  // The end-of-file byte right after the last record, and nothing behind it.
  EXPECT_EQ(LinesStartingWith(run, "end"),
            std::vector<std::string>{"1a size " + std::to_string(193 + 4 * 51 + 1)});
}

TEST_F(IndependentReadersTest, XBaseReadsOurTable) {
  const std::string path = PathOf("!abc.dbf");
  MakeTransactionTable(path);
  const ReaderRun run = Read(kPerl, "xbase_dump.pl", {path});
  EXPECT_EQ(LinesStartingWith(run, "records"), std::vector<std::string>{"4"});
  EXPECT_EQ(LinesStartingWith(run, "field"),
            (std::vector<std::string>{"DATE D 8 0", "TRANS N 10 2", "NAV N 7 2", "SHARES N 13 3",
                                      "ACTION C 12 0"}));
  EXPECT_EQ(LinesStartingWith(run, "record"),
            (std::vector<std::string>{"1 active 19930501|100|12.34|8.104|Deposit",
                                      "2 deleted undef|-25.5|9.99|-2.553|Withdraw",
                                      "3 active 19991231|9999999.99|9999.99|999999999.999|"
                                      "Reinvest and",
                                      "4 active 20070105|0|0|0|"}));
}

using Entries = testing_support::IndexEntries;
using testing_support::EntriesOf;

std::vector<std::string> AsEntryLines(const Entries& entries) {
  std::vector<std::string> lines;
  for (const auto& [key, record] : entries)
    lines.push_back("[" + key + "] " + std::to_string(record));
  return lines;
}

TEST_F(IndependentReadersTest, XBaseWalksAndSearchesOurDateIndex) {
  const std::string path = PathOf("!abc.ntx");
  ASSERT_GE(SCDCCREATE(path.c_str(), 99, "dtos(date)", 8, 0), 0);
  int16_t index = -1;
  ASSERT_GE(SCDCOPENX(&index, path.c_str(), 0), 0);

  // Enough entries for several levels of pages, many keys repeated, added
  // in a scrambled order; then every seventh removed again.
  Entries added;
  unsigned seed = 12345;
  for (int32_t record = 1; record <= 1500; ++record) {
    seed = seed * 1103515245u + 12345u;
    const unsigned day = (seed >> 16) % 200;
    char key[16];
    std::snprintf(key, sizeof key, "%04u%02u%02u", 1990 + day % 20, 1 + day % 12, 1 + day % 28);
    ASSERT_GE(SCDCKADD(index, key, record), 0);
    added.emplace_back(key, record);
  }
  Entries expected;
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (i % 7 == 3) {
      ASSERT_EQ(SCDCKDEL(index, added[i].first.c_str(), added[i].second), SC_SUCCESS);
    } else {
      expected.push_back(added[i]);
    }
  }
  // Ascending by key; equal keys in the order they were added.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ASSERT_EQ(EntriesOf(index), expected);

  // A key that is there (the first of its equals is found) and one that is
  // not (the next one after it).
  const std::string present = expected[expected.size() / 2].first;
  char buffer[16] = {};
  present.copy(buffer, present.size());
  int32_t found = 0;
  ASSERT_EQ(SCDCKFIND(index, buffer, &found, 1), SC_SUCCESS);
  const auto first = std::find_if(expected.begin(), expected.end(),
                                  [&](const auto& e) { return e.first == present; });
  EXPECT_EQ(found, first->second);
  ASSERT_GE(SCDCCLOSE(index), 0);
  EXPECT_GT(fs::file_size(path), 20u * 1024);  // the walk crosses many pages

  const ReaderRun walk = Read(kPerl, "ntx_dump.pl", {path, present});
  EXPECT_EQ(LinesStartingWith(walk, "keylength"), std::vector<std::string>{"8"});
  EXPECT_EQ(LinesStartingWith(walk, "expression"), std::vector<std::string>{"DTOS(DATE)"});
  EXPECT_EQ(LinesStartingWith(walk, "entry"), AsEntryLines(expected));
  EXPECT_EQ(LinesStartingWith(walk, "found"), AsEntryLines({*first}));

  const std::string absent = "19950000";  // before every key of 1995
  const auto next = std::find_if(expected.begin(), expected.end(),
                                 [&](const auto& e) { return e.first >= absent; });
  ASSERT_NE(next, expected.end());
  const ReaderRun search = Read(kPerl, "ntx_dump.pl", {path, absent});
  EXPECT_EQ(LinesStartingWith(search, "found"), AsEntryLines({*next}));
}

// The compact index that Check Books' rebuild loads in one go.
TEST_F(IndependentReadersTest, XBaseWalksALoadedIndex) {
  const std::string path = PathOf("!abc.ntx");
  ASSERT_GE(SCDCCREATE(path.c_str(), 99, "dtos(date)", 8, 0), 0);
  int16_t index = -1;
  ASSERT_GE(SCDCOPENX(&index, path.c_str(), 0), 0);
  std::string keys;
  std::vector<int32_t> records;
  Entries expected;
  for (int32_t record = 1; record <= 3000; ++record) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d%02d%02d", 1990 + record % 30, 1 + record % 12,
                  1 + record % 28);
    keys += key;
    records.push_back(record);
    expected.emplace_back(key, record);
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ASSERT_EQ(SCDCKLOAD(index, 3000, keys.data(), records.data()), SC_SUCCESS);
  ASSERT_GE(SCDCCLOSE(index), 0);
  const ReaderRun walk = Read(kPerl, "ntx_dump.pl", {path, expected[1234].first});
  EXPECT_EQ(LinesStartingWith(walk, "expression"), std::vector<std::string>{"DTOS(DATE)"});
  EXPECT_EQ(LinesStartingWith(walk, "entry"), AsEntryLines(expected));
  const auto first = std::find_if(expected.begin(), expected.end(),
                                  [&](const auto& e) { return e.first == expected[1234].first; });
  EXPECT_EQ(LinesStartingWith(walk, "found"), AsEntryLines({*first}));
}

TEST_F(IndependentReadersTest, XBaseWalksOurMasterIndex) {
  const std::string path = PathOf("ACCOUNTS.NTX");
  ASSERT_GE(SCDCCREATE(path.c_str(), 67, "name", 12, 0), 0);
  int16_t index = -1;
  ASSERT_GE(SCDCOPENX(&index, path.c_str(), 0), 0);
  const char* names[] = {"!abc.dbf", "!ABC.dbf", "!AB.dbf", "!INCOME.dbf", "!Z.dbf", "!ab.dbf"};
  for (int32_t i = 0; i < 6; ++i) ASSERT_GE(SCDCKADD(index, names[i], i + 1), 0);
  ASSERT_GE(SCDCCLOSE(index), 0);

  // Character-code order of the blank-padded names.
  const Entries expected{{"!AB.dbf     ", 3}, {"!ABC.dbf    ", 2}, {"!INCOME.dbf ", 4},
                         {"!Z.dbf      ", 5}, {"!ab.dbf     ", 6}, {"!abc.dbf    ", 1}};
  const ReaderRun run = Read(kPerl, "ntx_dump.pl", {path, "!INCOME.dbf "});
  EXPECT_EQ(LinesStartingWith(run, "keylength"), std::vector<std::string>{"12"});
  EXPECT_EQ(LinesStartingWith(run, "expression"), std::vector<std::string>{"NAME"});
  EXPECT_EQ(LinesStartingWith(run, "entry"), AsEntryLines(expected));
  EXPECT_EQ(LinesStartingWith(run, "found"), AsEntryLines({expected[2]}));
}

TEST_F(IndependentReadersTest, OurLibraryReadsATableMadeElsewhere) {
  const std::string path = PathOf("other.dbf");
  Read(kPerl, "xbase_create.pl", {path});
  int16_t table = -1;
  ASSERT_GE(SCDDOPENX(&table, path.c_str(), 0), 0);

  struct Expected {
    int16_t read;
    const char* name;
    double nav, shares;
    const char* trend;
    const char* date;
  };
  const Expected rows[] = {{SC_SUCCESS, "!ABC.dbf    ", 12.34, 100.5, "+", "05/01/93"},
                           {SC_SUCCESS, "!xyz.dbf    ", -3.5, 0, "-", "        "},
                           {SC_DELETED, "!DEL.dbf    ", 1, 2.25, "=", "01/05/07"}};
  for (int32_t n = 1; n <= 3; ++n) {
    const Expected& e = rows[n - 1];
    ASSERT_EQ(SCDDRGET(table, n), e.read) << n;
    char text[32] = {};
    double number = -1;
    SCDDFGET(table, 0, text);
    EXPECT_STREQ(text, e.name) << n;
    SCDDFGET(table, 1, &number);
    EXPECT_DOUBLE_EQ(number, e.nav) << n;
    SCDDFGET(table, 2, &number);
    EXPECT_DOUBLE_EQ(number, e.shares) << n;
    SCDDFGET(table, 3, text);
    EXPECT_STREQ(text, e.trend) << n;
    SCDDFGET(table, 4, text);
    EXPECT_STREQ(text, e.date) << n;
    ASSERT_EQ(SCDDFNGETS(table, "up_or_down", text), SC_SUCCESS);
    EXPECT_STREQ(text, e.trend) << n;
  }
  EXPECT_EQ(SCDDRGET(table, 4), SC_BADSEEK);

  // A record added by us to their table reads back elsewhere with theirs.
  const double nav = 7.5, shares = 3.125;
  SCDDFPUT(table, 0, "!NEW.dbf");
  SCDDFPUT(table, 1, &nav);
  SCDDFPUT(table, 2, &shares);
  SCDDFPUT(table, 3, "=");
  SCDDFPUT(table, 4, "02/29/96");
  int32_t record = 0;
  ASSERT_EQ(SCDDRPUT(table, &record, SC_ADD), SC_SUCCESS);
  EXPECT_EQ(record, 4);
  ASSERT_GE(SCDDCLOSE(table), 0);

  const ReaderRun run = Read(kPython, "dbf_dump.py", {path});
  EXPECT_EQ(LinesStartingWith(run, "records"), std::vector<std::string>{"4"});
  EXPECT_EQ(
      LinesStartingWith(run, "active"),
      (std::vector<std::string>{"!ABC.dbf|12.34|100.5|+|1993-05-01", "!xyz.dbf|-3.5|0.0|-|None",
                                "!NEW.dbf|7.5|3.125|=|1996-02-29"}));
  EXPECT_EQ(LinesStartingWith(run, "deleted"),
            std::vector<std::string>{"!DEL.dbf|1.0|2.25|=|2007-01-05"});
}

}  // namespace
