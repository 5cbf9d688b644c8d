#include "data/fund_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/formatting.h"
#include "data/globals.h"
#include "data_dir_fixture.h"
#include "support/index_walk.h"
#include "support/test_files.h"

namespace {

using KeyList = testing_support::IndexEntries;
using testing_support::EntriesOf;

std::string TextField(int16_t table, int16_t field) {
  char text[128] = {};
  SCDDFGET(table, field, text);
  return text;
}

double NumberField(int16_t table, int16_t field) {
  double value = -1;
  SCDDFGET(table, field, &value);
  return value;
}

std::string StoredChars(int16_t table, int16_t field) {
  char text[128] = {};
  SCDDFGETS(table, field, text);
  return text;
}

unsigned U16At(const std::string& bytes, std::size_t offset) {
  return static_cast<unsigned char>(bytes.at(offset)) |
         (static_cast<unsigned char>(bytes.at(offset + 1)) << 8);
}

class FundFilesTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    CreateMasterPair();
    ASSERT_TRUE(OpenMasterPair());
  }

  // A fund as the new-fund dialog makes it: its files, then its master record.
  void MakeFund(const std::string& name) {
    ASSERT_TRUE(CreateFundFiles("!" + name));
    ASSERT_EQ(AppendMasterRecord("!" + name + ".dbf"), SC_SUCCESS);
  }

  // A transaction appended the way the transaction form does it.
  static void AppendTransaction(const char* date, double dollars, double nav, double shares,
                                const char* action) {
    SCDDFPUT(FundDbf, kTransDate, date);
    SCDDFPUT(FundDbf, kTransDollars, &dollars);
    SCDDFPUT(FundDbf, kTransNav, &nav);
    SCDDFPUT(FundDbf, kTransShares, &shares);
    SCDDFPUT(FundDbf, kTransAction, action);
    ASSERT_EQ(SCDDRPUT(FundDbf, &FundRecNo, SC_ADD), SC_SUCCESS);
    char key[16] = {};
    ASSERT_GE(SCDCKDATE(key, date, 1), 0);
    SCDCKADD(FundNtx, key, FundRecNo);
  }
};

TEST_F(FundFilesTest, FirstStartMakesAnEmptyMasterPair) {
  CloseMasterPair();
  const std::string dbf = testing_support::ReadFile(kMasterFile);
  ASSERT_EQ(dbf.size(), 162u);  // 161-byte header and the end-of-file byte
  EXPECT_EQ(U16At(dbf, 8), 161u);
  EXPECT_EQ(U16At(dbf, 10), 34u);
  EXPECT_EQ(dbf.substr(4, 4), std::string(4, '\0'));  // no records
  EXPECT_EQ(dbf.back(), '\x1a');
  for (auto [offset, name] :
       {std::pair{32, "NAME"}, {64, "NAV"}, {96, "SHARES"}, {128, "UP_OR_DOWN"}})
    EXPECT_STREQ(dbf.c_str() + offset, name);
  EXPECT_EQ(std::string({dbf[32 + 11], dbf[64 + 11], dbf[96 + 11], dbf[128 + 11]}), "CNNC");
  const std::string ntx = testing_support::ReadFile(kMasterIndex);
  EXPECT_EQ(U16At(ntx, 14), 12u);  // key length
  EXPECT_EQ(ntx.size(), 2048u);    // header and one empty root page
}

TEST_F(FundFilesTest, CreateMasterPairLeavesAnExistingMasterFileAlone) {
  MakeFund("ABC");
  CloseMasterPair();
  CreateMasterPair();
  ASSERT_TRUE(OpenMasterPair());
  EXPECT_EQ(EntriesOf(MasterNtx), (KeyList{{"!ABC.dbf    ", 1}}));
  EXPECT_EQ(SCDDRGET(MasterDbf, 1), SC_SUCCESS);
}

TEST_F(FundFilesTest, NewFundHasFourFilesAndItsMasterRecord) {
  MakeFund("abc");
  for (const char* name : {"!abc.dbf", "!abc.ntx", "!abc.nav", "!abc.nax"})
    EXPECT_TRUE(Exists(name)) << name;
  EXPECT_EQ(MasterRecNo, 1);
  ASSERT_EQ(SCDDRGET(MasterDbf, 1), SC_SUCCESS);
  EXPECT_EQ(TextField(MasterDbf, kMasterName), "!abc.dbf    ");
  EXPECT_EQ(NumberField(MasterDbf, kMasterNav), 0.0);
  EXPECT_EQ(NumberField(MasterDbf, kMasterShares), 0.0);
  EXPECT_EQ(TextField(MasterDbf, kMasterTrend), "=");
  EXPECT_EQ(StoredChars(MasterDbf, kMasterNav), "   0.00");
  EXPECT_EQ(StoredChars(MasterDbf, kMasterShares), "        0.000");
  EXPECT_EQ(EntriesOf(MasterNtx), (KeyList{{"!abc.dbf    ", 1}}));

  // The layouts of the fund's tables and the keys of its indexes.
  const std::string trans = testing_support::ReadFile("!abc.dbf");
  EXPECT_EQ(U16At(trans, 8), 193u);
  EXPECT_EQ(U16At(trans, 10), 51u);
  EXPECT_STREQ(trans.c_str() + 32 + 4 * 32, "ACTION");
  EXPECT_EQ(trans[32 + 11], 'D');
  const std::string nav = testing_support::ReadFile("!abc.nav");
  EXPECT_EQ(U16At(nav, 8), 97u);
  EXPECT_EQ(U16At(nav, 10), 16u);
  for (const char* index : {"!abc.ntx", "!abc.nax"}) {
    const std::string ntx = testing_support::ReadFile(index);
    EXPECT_EQ(U16At(ntx, 14), 8u) << index;
    // The expression that gives the keys it holds (YYYYMMDD), so that
    // other tools that evaluate it key their records the same way.
    EXPECT_STREQ(ntx.c_str() + 22, "DTOS(DATE)") << index;
  }
}

TEST_F(FundFilesTest, WalkOfAnEmptyIndexVisitsNothing) {
  MasterRecNo = 77;
  int visits = 0;
  WalkIndex(MasterDbf, MasterNtx, MasterRecNo, [&](int32_t) { ++visits; });
  EXPECT_EQ(visits, 0);
  EXPECT_EQ(MasterRecNo, 0);
}

TEST_F(FundFilesTest, TransactionsWalkInDateOrderWithTiesInEntryOrder) {
  MakeFund("abc");
  ASSERT_TRUE(OpenFundPair("!abc.dbf"));
  AppendTransaction("05/01/93", 100, 10, 10, "Deposit");
  AppendTransaction("04/30/93", 200, 10, 20, "Reinvest");
  AppendTransaction("05/01/93", 300, 10, 30, "Withdraw");

  std::vector<std::pair<int32_t, std::string>> seen;
  WalkIndex(FundDbf, FundNtx, FundRecNo, [&](int32_t record) {
    // The walk made the record current before the visit.
    seen.emplace_back(record, TextField(FundDbf, kTransDate) + " " +
                                  std::to_string(static_cast<int>(NumberField(FundDbf, 1))));
  });
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, std::string>>{
                      {2, "04/30/93 200"}, {1, "05/01/93 100"}, {3, "05/01/93 300"}}));

  char key[16] = {};
  ReachTransactionEntry(0, key);
  EXPECT_STREQ(key, "19930430");
  EXPECT_EQ(FundRecNo, 2);
  ReachTransactionEntry(2, key);
  EXPECT_STREQ(key, "19930501");
  EXPECT_EQ(FundRecNo, 3);
  ReachTransactionEntry(5, key);  // past the end: the last entry
  EXPECT_EQ(FundRecNo, 3);
  CloseFundPair();
}

class FindMasterRecordTest : public FundFilesTest {
 protected:
  void SetUp() override {
    FundFilesTest::SetUp();
    for (const char* name : {"AB", "ABC", "ABD", "INCOME"}) MakeFund(name);
    // Records: 1 !AB.dbf, 2 !ABC.dbf, 3 !ABD.dbf, 4 !INCOME.dbf.
  }
};

TEST_F(FindMasterRecordTest, FindsTheFundWhateverTheCaseOfTheText) {
  struct Case {
    const char* text;
    int32_t record;
  };
  for (const Case& c : {Case{"!ABC.dbf", 2}, Case{"!abc.dbf", 2}, Case{"!AbD.DBF", 3},
                        Case{"!ab.dbf", 1}, Case{"!income.dbf", 4}}) {
    const std::string text = c.text;
    MasterRecNo = 0;
    ASSERT_TRUE(FindMasterRecord(text)) << c.text;
    EXPECT_EQ(MasterRecNo, c.record) << c.text;
    EXPECT_EQ(text, c.text);  // the caller's text is left as it was
    // The found record is the current one.
    EXPECT_EQ(FirstWord(TextField(MasterDbf, kMasterName)).size(), text.size()) << c.text;
    EXPECT_STRCASEEQ(FirstWord(TextField(MasterDbf, kMasterName)).c_str(), c.text);
  }
}

TEST_F(FindMasterRecordTest, ANameNotThereChangesNothing) {
  ASSERT_EQ(SCDDRGET(MasterDbf, 4), SC_SUCCESS);
  MasterRecNo = 4;
  // Neighbours in the index on both sides, a prefix of a fund's name, a name
  // longer than any key, and texts that sort before and after every entry.
  for (const char* text : {"!ABB.dbf", "!ABC", "!AB", "!ABC.dbfx", "!ABCDEFG.dbf", "!", "~z.dbf",
                           "!abcd.dbf", "", "!AAA.dbf"}) {
    EXPECT_FALSE(FindMasterRecord(text)) << text;
    EXPECT_EQ(MasterRecNo, 4) << text;
    EXPECT_EQ(TextField(MasterDbf, kMasterName), "!INCOME.dbf ") << text;
  }
}

TEST_F(FindMasterRecordTest, PrefersTheExactCaseOfTwoNamesDifferingInCase) {
  MakeFund("abc");  // record 5, alongside !ABC.dbf (2)
  ASSERT_TRUE(FindMasterRecord("!abc.dbf"));
  EXPECT_EQ(MasterRecNo, 5);
  ASSERT_TRUE(FindMasterRecord("!ABC.dbf"));
  EXPECT_EQ(MasterRecNo, 2);
  // Neither exact: the first in index order ("!ABC" before "!abc").
  ASSERT_TRUE(FindMasterRecord("!aBc.dbf"));
  EXPECT_EQ(MasterRecNo, 2);
}

TEST_F(FundFilesTest, FindInAnEmptyMasterIndexFindsNothing) {
  MasterRecNo = 9;
  EXPECT_FALSE(FindMasterRecord("!abc.dbf"));
  EXPECT_EQ(MasterRecNo, 9);
}

TEST_F(FundFilesTest, DeleteFundRemovesItsFilesRecordAndKeyOnly) {
  MakeFund("GROWTH");  // record 1
  MakeFund("INCOME");  // record 2
  MakeFund("INDEX");   // record 3
  DeleteFund("!INCOME.dbf");

  EXPECT_EQ(CurrentFundFile, "!INCOME");
  for (const char* name : {"!INCOME.dbf", "!INCOME.ntx", "!INCOME.nav", "!INCOME.nax"})
    EXPECT_FALSE(Exists(name)) << name;
  for (const char* name : {"!GROWTH.dbf", "!GROWTH.nax", "!INDEX.dbf", "!INDEX.ntx"})
    EXPECT_TRUE(Exists(name)) << name;
  EXPECT_EQ(SCDDRGET(MasterDbf, 1), SC_SUCCESS);
  EXPECT_EQ(SCDDRGET(MasterDbf, 2), SC_DELETED);
  EXPECT_EQ(TextField(MasterDbf, kMasterName), "!INCOME.dbf ");  // the record stays
  EXPECT_EQ(SCDDRGET(MasterDbf, 3), SC_SUCCESS);
  EXPECT_EQ(EntriesOf(MasterNtx), (KeyList{{"!GROWTH.dbf ", 1}, {"!INDEX.dbf  ", 3}}));

  // The next fund comes after the marked record.
  MakeFund("INCOME");
  EXPECT_EQ(MasterRecNo, 4);
  EXPECT_EQ(EntriesOf(MasterNtx),
            (KeyList{{"!GROWTH.dbf ", 1}, {"!INCOME.dbf ", 4}, {"!INDEX.dbf  ", 3}}));
}

TEST_F(FundFilesTest, DeleteFundWithoutItsExactKeyMarksNoRecord) {
  MakeFund("ABC");
  MakeFund("ABE");
  const KeyList before = EntriesOf(MasterNtx);
  // A neighbour's key, and the name in another case (another file on this
  // file system): neither may cost another fund its record.
  for (const char* name : {"!ABD.dbf", "!abc.dbf"}) {
    DeleteFund(name);
    EXPECT_EQ(EntriesOf(MasterNtx), before) << name;
    EXPECT_EQ(SCDDRGET(MasterDbf, 1), SC_SUCCESS) << name;
    EXPECT_EQ(SCDDRGET(MasterDbf, 2), SC_SUCCESS) << name;
  }
  EXPECT_TRUE(Exists("!ABC.dbf"));
  EXPECT_TRUE(Exists("!ABE.nax"));
}

TEST_F(FundFilesTest, DeleteFundSkipsMissingFilesAndDeletesNothingOutsideTheFolder) {
  MakeFund("ABC");
  std::filesystem::remove("!ABC.ntx");
  std::filesystem::remove("!ABC.nav");
  DeleteFund("!ABC.dbf");
  EXPECT_FALSE(Exists("!ABC.dbf"));
  EXPECT_FALSE(Exists("!ABC.nax"));
  EXPECT_EQ(SCDDRGET(MasterDbf, 1), SC_DELETED);
  EXPECT_TRUE(EntriesOf(MasterNtx).empty());

  std::filesystem::create_directory("sub");
  WriteFile("sub/!X.dbf", "keep");
  WriteFile("sub/!X.ntx", "keep");
  DeleteFund("sub/!X.dbf");
  EXPECT_TRUE(Exists("sub/!X.dbf"));
  EXPECT_TRUE(Exists("sub/!X.ntx"));
}

TEST_F(FundFilesTest, RebuildMasterIndexFromTheActiveRecords) {
  for (const char* name : {"ZED", "ABC", "MID"}) MakeFund(name);
  DeleteFund("!ABC.dbf");
  CloseMasterPair();
  std::filesystem::remove(kMasterIndex);
  EXPECT_FALSE(OpenMasterPair());
  EXPECT_EQ(MasterDbf, -1);
  EXPECT_EQ(MasterNtx, -1);

  // With the pair closed: the table is opened for the rebuild and closed again.
  ASSERT_TRUE(RebuildMasterIndex());
  EXPECT_EQ(MasterDbf, -1);
  ASSERT_TRUE(OpenMasterPair());
  EXPECT_EQ(EntriesOf(MasterNtx), (KeyList{{"!MID.dbf    ", 3}, {"!ZED.dbf    ", 1}}));
  CloseMasterPair();

  // With the table open and no index: the index is opened as MasterNtx.
  std::filesystem::remove(kMasterIndex);
  ASSERT_GE(SCDDOPENX(&MasterDbf, kMasterFile, 0), 0);
  ASSERT_TRUE(RebuildMasterIndex());
  ASSERT_GE(MasterNtx, 0);
  EXPECT_EQ(EntriesOf(MasterNtx), (KeyList{{"!MID.dbf    ", 3}, {"!ZED.dbf    ", 1}}));
  ASSERT_TRUE(FindMasterRecord("!zed.dbf"));
  EXPECT_EQ(MasterRecNo, 1);
}

TEST_F(FundFilesTest, RebuildMasterIndexWithoutAMasterFileFails) {
  CloseMasterPair();
  std::filesystem::remove(kMasterFile);
  std::filesystem::remove(kMasterIndex);
  EXPECT_FALSE(RebuildMasterIndex());
  EXPECT_EQ(MasterNtx, -1);
}

TEST_F(FundFilesTest, NavHistoryOrdersTheEmptyDateFirstAndStoresNoRefusedEntry) {
  MakeFund("abc");
  ASSERT_TRUE(OpenNavPair("!abc"));
  EXPECT_EQ(AppendNavHistory("05/01/93", 12.34), SC_SUCCESS);
  EXPECT_EQ(AppendNavHistory("", 11.5), SC_SUCCESS);
  EXPECT_EQ(AppendNavHistory("04/30/93", 10.25), SC_SUCCESS);
  EXPECT_EQ(NavRecNo, 3);
  // Refused fields: the entry is not stored, no key is added.
  EXPECT_LT(AppendNavHistory("13/01/99", 10), 0);
  EXPECT_LT(AppendNavHistory("01/01/99", 10000), 0);
  EXPECT_EQ(NavRecNo, 3);
  EXPECT_EQ(SCDDRGET(NavDbf, 4), SC_BADSEEK);

  EXPECT_EQ(EntriesOf(NavNtx), (KeyList{{"        ", 2}, {"19930430", 3}, {"19930501", 1}}));
  ASSERT_EQ(SCDDRGET(NavDbf, 2), SC_SUCCESS);
  EXPECT_EQ(TextField(NavDbf, kNavDate), "        ");
  EXPECT_EQ(NumberField(NavDbf, kNavValue), 11.5);
  ASSERT_EQ(SCDDRGET(NavDbf, 1), SC_SUCCESS);
  EXPECT_EQ(StoredChars(NavDbf, kNavDate), "19930501");
  EXPECT_EQ(StoredChars(NavDbf, kNavValue), "  12.34");
  CloseNavPair();
}

TEST_F(FundFilesTest, PairsOpenBothOrNeither) {
  MakeFund("abc");
  EXPECT_FALSE(OpenFundPair("!none.dbf"));
  EXPECT_EQ(FundDbf, -1);
  EXPECT_EQ(FundNtx, -1);

  std::filesystem::remove("!abc.ntx");
  EXPECT_FALSE(OpenFundPair("!abc.dbf"));
  EXPECT_EQ(FundDbf, -1);
  EXPECT_EQ(FundNtx, -1);
  // The table that did open was closed again: it opens now.
  int16_t table = -1;
  ASSERT_GE(SCDDOPENX(&table, "!abc.dbf", 0), 0);
  SCDDCLOSE(table);

  std::filesystem::remove("!abc.nav");
  EXPECT_FALSE(OpenNavPair("!abc"));
  EXPECT_EQ(NavDbf, -1);
  EXPECT_EQ(NavNtx, -1);
  int16_t index = -1;
  ASSERT_GE(SCDCOPENX(&index, "!abc.nax", 0), 0);
  SCDCCLOSE(index);

  // A pair opened through a full path, closed twice: the master pair, which
  // may share the freed slots' numbers, stays open.
  const std::string path = (dir() / "!abc.dbf").string();
  std::filesystem::remove("!abc.dbf");
  std::filesystem::remove("!abc.nax");
  ASSERT_TRUE(CreateFundFiles("!abc"));
  ASSERT_TRUE(OpenFundPair(path));
  CloseFundPair();
  CloseFundPair();
  ASSERT_TRUE(OpenNavPair("!abc"));
  CloseNavPair();
  CloseNavPair();
  EXPECT_EQ(SCDDRGET(MasterDbf, 1), SC_SUCCESS);
  EXPECT_EQ(EntriesOf(MasterNtx).size(), 1u);
}

TEST_F(FundFilesTest, FundFilesThatCannotBeMadeLeaveNothingBehind) {
  // A folder where the NAV history file would go: the first two files are
  // made, the third cannot be.
  std::filesystem::create_directory("!abc.nav");
  WriteFile("!abc.nav/keep", "x");
  EXPECT_FALSE(CreateFundFiles("!abc"));
  EXPECT_FALSE(Exists("!abc.dbf"));
  EXPECT_FALSE(Exists("!abc.ntx"));
  EXPECT_FALSE(Exists("!abc.nax"));
  EXPECT_TRUE(Exists("!abc.nav/keep"));

  // A name the file system refuses.
  const std::string tooLong = "!" + std::string(300, 'x');
  EXPECT_FALSE(CreateFundFiles(tooLong));
  EXPECT_FALSE(CreateFundFiles("!no/such/dir"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir()))
    files += !entry.is_directory();
  EXPECT_EQ(files, 2);  // the master pair only
  EXPECT_TRUE(EntriesOf(MasterNtx).empty());
}

}  // namespace
