/*
 * Builds fund files, transactions and NAV history on disk through the program's own data layer.
 * Each writer hands a lambda to WithBooksOpen, which enters the directory, starts the library and
 * opens the master pair, then undoes this once the lambda returns. The record numbers and table
 * handles are shared globals, so a step relies on what the call before it left there.
 */
#include "support/test_books.h"

#include <gtest/gtest.h>

#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/softc/softc.h"
#include "support/scoped_state.h"

namespace testing_support {
namespace {

// Master records and OpenFundPair take the name with its extension, while CreateFundFiles and
// OpenNavPair take the bare one: stem "ABC" gives "!ABC.dbf" here and "!ABC" there.
std::string FundFile(const std::string& stem) {
  return "!" + stem + ".dbf";
}

}  // namespace

void WithBooksOpen(const std::filesystem::path& dir, const std::function<void()>& work) {
  // Declared first so that it is destroyed last: the old directory returns only after the files
  // are closed.
  ScopedDirectory inDir(dir);
  SCDINIT(20, 0);
  if (!MasterFileExists()) CreateMasterPair();
  const bool open = OpenMasterPair();
  if (open) work();
  CloseMasterPair();
  SCDTERM();
  // Asserted after the teardown, because a failed ASSERT returns at once and would skip it.
  ASSERT_TRUE(open) << "master pair of the test books";
}

void WriteFundFilesOnly(const std::filesystem::path& dir, const std::string& stem) {
  WithBooksOpen(dir, [&] { ASSERT_TRUE(CreateFundFiles("!" + stem)); });
}

void WriteFund(const std::filesystem::path& dir, const std::string& stem, double nav,
               double shares, const std::string& trend) {
  WithBooksOpen(dir, [&] {
    ASSERT_TRUE(CreateFundFiles("!" + stem));
    ASSERT_EQ(AppendMasterRecord(FundFile(stem)), SC_SUCCESS);
    // Loads the new record into the buffer, so the update below changes three fields and keeps the
    // others.
    ASSERT_EQ(SCDDRGET(MasterDbf, MasterRecNo), SC_SUCCESS);
    ASSERT_GE(SCDDFPUT(MasterDbf, kMasterNav, &nav), 0);
    ASSERT_GE(SCDDFPUT(MasterDbf, kMasterShares, &shares), 0);
    ASSERT_GE(SCDDFPUT(MasterDbf, kMasterTrend, trend.c_str()), 0);
    ASSERT_EQ(SCDDRPUT(MasterDbf, &MasterRecNo, SC_UPDATE), SC_SUCCESS);
  });
}

namespace {

// Appends one transaction to the open transaction pair; its record number.
int AppendTrade(const TestTrade& t) {
  EXPECT_GE(SCDDFPUT(FundDbf, kTransDate, t.date.c_str()), 0);
  EXPECT_GE(SCDDFPUT(FundDbf, kTransDollars, &t.dollars), 0);
  EXPECT_GE(SCDDFPUT(FundDbf, kTransNav, &t.nav), 0);
  EXPECT_GE(SCDDFPUT(FundDbf, kTransShares, &t.shares), 0);
  EXPECT_GE(SCDDFPUT(FundDbf, kTransAction, t.action.c_str()), 0);
  EXPECT_EQ(SCDDRPUT(FundDbf, &FundRecNo, SC_ADD), SC_SUCCESS);
  char key[16] = {};
  EXPECT_EQ(SCDCKDATE(key, t.date.c_str(), 1), SC_SUCCESS);
  // The key needs the record number, so the record is added first.
  EXPECT_EQ(SCDCKADD(FundNtx, key, FundRecNo), SC_SUCCESS);
  return FundRecNo;
}

}  // namespace

int WriteTransaction(const std::filesystem::path& dir, const std::string& stem,
                     const std::string& date, double dollars, double nav, double shares,
                     const std::string& action) {
  // Stays 0 if the books or the fund pair fail to open.
  int record = 0;
  WithBooksOpen(dir, [&] {
    ASSERT_TRUE(OpenFundPair(FundFile(stem)));
    record = AppendTrade({date, dollars, nav, shares, action});
    CloseFundPair();
  });
  return record;
}

void WriteTrades(const std::filesystem::path& dir, const std::string& stem,
                 const std::vector<TestTrade>& trades, bool withNavHistory) {
  WithBooksOpen(dir, [&] {
    ASSERT_TRUE(OpenFundPair(FundFile(stem)));
    for (const TestTrade& t : trades) AppendTrade(t);
    CloseFundPair();
    // Leaves only the lambda; WithBooksOpen still closes the master pair.
    if (!withNavHistory) return;
    ASSERT_TRUE(OpenNavPair("!" + stem));
    for (const TestTrade& t : trades) EXPECT_EQ(AppendNavHistory(t.date, t.nav), SC_SUCCESS);
    CloseNavPair();
  });
}

void WriteNav(const std::filesystem::path& dir, const std::string& stem, const std::string& date,
              double nav) {
  WithBooksOpen(dir, [&] {
    ASSERT_TRUE(OpenNavPair("!" + stem));
    EXPECT_EQ(AppendNavHistory(date, nav), SC_SUCCESS);
    CloseNavPair();
  });
}

}  // namespace testing_support
