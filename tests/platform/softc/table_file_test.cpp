// The bytes of table files: headers, records, the end-of-file byte, and the
// record count and date of change kept in the header.

#include <cstring>
#include <filesystem>

#include "softc_test_util.h"

namespace softc_test {
namespace {

class TableFile : public LibraryTest {};

struct LayoutCase {
  const SCDDFIELD* fields;
  int16_t count;
  size_t headerLength;
  size_t recordLength;
  std::vector<std::string> names;
  std::string types;
  std::vector<int> lengths;
  std::vector<int> decimals;
};

TEST_F(TableFile, NewTablesHaveExactHeaders) {
  platform::SetTodayOverride(platform::CivilDate{2003, 7, 9});
  const LayoutCase cases[] = {
      {kMasterLayout,
       4,
       161,
       34,
       {"NAME", "NAV", "SHARES", "UP_OR_DOWN"},
       "CNNC",
       {12, 7, 13, 1},
       {0, 2, 3, 0}},
      {kTransactionLayout,
       5,
       193,
       51,
       {"DATE", "TRANS", "NAV", "SHARES", "ACTION"},
       "DNNNC",
       {8, 10, 7, 13, 12},
       {0, 2, 2, 3, 0}},
      {kNavLayout, 2, 97, 16, {"DATE", "NAV"}, "DN", {8, 7}, {0, 2}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.headerLength);
    const std::string path = Path("t.dbf");
    std::filesystem::remove(path);
    ASSERT_EQ(SCDDCREATE(path.c_str(), c.count, c.fields, 6), SC_SUCCESS);
    const std::vector<unsigned char> b = ReadBytes(path);
    ASSERT_EQ(b.size(), c.headerLength + 1);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 103);
    EXPECT_EQ(b[2], 7);
    EXPECT_EQ(b[3], 9);
    EXPECT_EQ(U32At(b, 4), 0u);
    EXPECT_EQ(U16At(b, 8), c.headerLength);
    EXPECT_EQ(U16At(b, 10), c.recordLength);
    for (size_t i = 12; i < 32; ++i) EXPECT_EQ(b[i], 0) << i;
    for (size_t f = 0; f < c.names.size(); ++f) {
      const size_t d = 32 + 32 * f;
      std::string name(11, '\0');
      std::memcpy(name.data(), c.names[f].data(), c.names[f].size());
      EXPECT_EQ(std::string(b.begin() + d, b.begin() + d + 11), name);
      EXPECT_EQ(b[d + 11], c.types[f]);
      for (size_t i = 12; i < 16; ++i) EXPECT_EQ(b[d + i], 0);
      EXPECT_EQ(b[d + 16], c.lengths[f]);
      EXPECT_EQ(b[d + 17], c.decimals[f]);
      for (size_t i = 18; i < 32; ++i) EXPECT_EQ(b[d + i], 0);
    }
    EXPECT_EQ(b[c.headerLength - 1], 0x0D);
    EXPECT_EQ(b[c.headerLength], 0x1A);
  }
}

TEST_F(TableFile, DateFieldsGetLengthEightAndTextFieldsNoDecimals) {
  const SCDDFIELD odd[] = {{"when", 'D', 3, 2}, {"what", 'C', 5, 4}};
  ASSERT_EQ(SCDDCREATE(Path("o.dbf").c_str(), 2, odd, 6), SC_SUCCESS);
  const std::vector<unsigned char> b = ReadBytes(Path("o.dbf"));
  EXPECT_EQ(b[32 + 16], 8);
  EXPECT_EQ(b[32 + 17], 0);
  EXPECT_EQ(b[64 + 16], 5);
  EXPECT_EQ(b[64 + 17], 0);
  EXPECT_EQ(U16At(b, 10), 14);
}

TEST_F(TableFile, BadFieldTablesAndUnmakeableFilesAreRefused) {
  const SCDDFIELD bad_type[] = {{"x", 'M', 10, 0}};
  EXPECT_EQ(SCDDCREATE(Path("a.dbf").c_str(), 1, bad_type, 6), SC_BADDATA);
  const SCDDFIELD too_long[] = {{"x", 'N', 7, 6}};
  EXPECT_EQ(SCDDCREATE(Path("a.dbf").c_str(), 1, too_long, 6), SC_BADDATA);
  const SCDDFIELD twice[] = {{"x", 'C', 1, 0}, {"X", 'C', 1, 0}};
  EXPECT_EQ(SCDDCREATE(Path("a.dbf").c_str(), 2, twice, 6), SC_BADFLDNAME);
  EXPECT_EQ(SCDDCREATE(Path("missing/a.dbf").c_str(), 4, kMasterLayout, 6), SC_BADOPEN);
  EXPECT_EQ(SCDDCREATE(Path("").c_str(), 4, kMasterLayout, 6), SC_BADOPEN);  // a folder
}

TEST_F(TableFile, AppendsKeepTheCountAndTheEndByte) {
  const int16_t t = NewTable("ACCOUNTS.DBF", kMasterLayout, 4);
  const std::string path = Path("ACCOUNTS.DBF");
  const char* names[] = {"!abc.dbf", "!XY.dbf", "!q.dbf"};
  for (int i = 0; i < 3; ++i) {
    const double nav = 1.5 * (i + 1), shares = 0.0;
    SCDDFPUT(t, 0, names[i]);
    SCDDFPUT(t, 1, &nav);
    SCDDFPUT(t, 2, &shares);
    SCDDFPUT(t, 3, "=");
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
    EXPECT_EQ(record, i + 1);
    // While the table is open, the header already counts the new record.
    const std::vector<unsigned char> b = ReadBytes(path);
    EXPECT_EQ(U32At(b, 4), static_cast<uint32_t>(i + 1));
    ASSERT_EQ(b.size(), 161u + 34u * (i + 1) + 1);
    EXPECT_EQ(b.back(), 0x1A);
  }
  const std::vector<unsigned char> b = ReadBytes(path);
  EXPECT_EQ(std::string(b.begin() + 161, b.begin() + 161 + 34),
            " !abc.dbf       1.50        0.000=");
  EXPECT_EQ(std::string(b.begin() + 195, b.begin() + 195 + 34),
            " !XY.dbf        3.00        0.000=");
}

TEST_F(TableFile, CloseRecordsTheDateOfTheChangeOnlyWhenChanged) {
  platform::SetTodayOverride(platform::CivilDate{1999, 12, 31});
  ASSERT_EQ(SCDDCREATE(Path("n.dbf").c_str(), 2, kNavLayout, 6), SC_SUCCESS);
  platform::SetTodayOverride(platform::CivilDate{2000, 1, 2});
  int16_t t = -1;
  ASSERT_EQ(SCDDOPENX(&t, Path("n.dbf").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  std::vector<unsigned char> b = ReadBytes(Path("n.dbf"));
  EXPECT_EQ((std::vector<int>{b[1], b[2], b[3]}), (std::vector<int>{99, 12, 31}));

  ASSERT_EQ(SCDDOPENX(&t, Path("n.dbf").c_str(), 0), SC_SUCCESS);
  SCDDFPUT(t, 0, "01/02/00");
  int32_t record = 0;
  ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
  platform::SetTodayOverride(platform::CivilDate{2031, 3, 4});
  ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  b = ReadBytes(Path("n.dbf"));
  EXPECT_EQ((std::vector<int>{b[1], b[2], b[3]}), (std::vector<int>{131, 3, 4}));
  EXPECT_EQ(U32At(b, 4), 1u);
}

TEST_F(TableFile, RecordsAreReadRewrittenAndMarkedDeleted) {
  int16_t t = NewTable("!a.nav", kNavLayout, 2);
  for (const char* date : {"01/01/95", "02/02/95", "03/03/95"}) {
    SCDDFPUT(t, 0, date);
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
  }
  char text[9] = {};
  EXPECT_EQ(SCDDRGET(t, 2), SC_SUCCESS);
  SCDDFGET(t, 0, text);
  EXPECT_STREQ(text, "02/02/95");

  // Outside the table: -4 and the buffer keeps record 2.
  for (int32_t outside : {0, -1, 4, 1000}) {
    EXPECT_EQ(SCDDRGET(t, outside), SC_BADSEEK) << outside;
    EXPECT_EQ(SCDDRDEL(t, outside), SC_BADSEEK) << outside;
  }
  SCDDFGET(t, 0, text);
  EXPECT_STREQ(text, "02/02/95");

  const double nav = 7.25;
  SCDDFPUT(t, 1, &nav);
  int32_t number = 2;
  ASSERT_EQ(SCDDRPUT(t, &number, SC_UPDATE), SC_SUCCESS);
  number = 9;
  EXPECT_EQ(SCDDRPUT(t, &number, SC_UPDATE), SC_BADSEEK);

  EXPECT_EQ(SCDDRDEL(t, 3), SC_SUCCESS);
  EXPECT_EQ(SCDDRGET(t, 3), SC_DELETED);
  SCDDFGET(t, 0, text);
  EXPECT_STREQ(text, "03/03/95");
  ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);

  const std::vector<unsigned char> b = ReadBytes(Path("!a.nav"));
  ASSERT_EQ(b.size(), 97u + 3 * 16 + 1);
  EXPECT_EQ(std::string(b.begin() + 97, b.end()),
            " 19950101       "
            " 19950202   7.25"
            "*19950303       "
            "\x1A");

  // Reopened: the rewritten and the deleted record read back; a deleted
  // record's buffer appends as a new active record.
  ASSERT_EQ(SCDDOPENX(&t, Path("!a.nav").c_str(), 0), SC_SUCCESS);
  EXPECT_EQ(SCDDRGET(t, 3), SC_DELETED);
  int32_t appended = 0;
  ASSERT_EQ(SCDDRPUT(t, &appended, SC_ADD), SC_SUCCESS);
  EXPECT_EQ(appended, 4);
  EXPECT_EQ(SCDDRGET(t, 4), SC_SUCCESS);
  EXPECT_EQ(SCDDRGET(t, 2), SC_SUCCESS);
  double got = 0;
  SCDDFGET(t, 1, &got);
  EXPECT_DOUBLE_EQ(got, 7.25);
}

TEST_F(TableFile, AFreshBufferIsAllBlanks) {
  int16_t t = NewTable("m.dbf", kMasterLayout, 4);
  int32_t record = 0;
  ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
  const std::vector<unsigned char> b = ReadBytes(Path("m.dbf"));
  EXPECT_EQ(std::string(b.begin() + 161, b.begin() + 195), std::string(34, ' '));
}

TEST_F(TableFile, ACountThatDisagreesWithTheRecordsPresentIsRefused) {
  int16_t t = NewTable("n.dbf", kNavLayout, 2);
  for (const char* date : {"01/01/95", "02/01/95", "03/01/95"}) {
    SCDDFPUT(t, 0, date);
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
  }
  ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  const std::vector<unsigned char> good = ReadBytes(Path("n.dbf"));
  ASSERT_EQ(good.size(), 97u + 3 * 16 + 1);
  struct Case {
    const char* what;
    uint32_t count;
    size_t size;
    int16_t open;
  } cases[] = {
      {"as written", 3, good.size(), SC_SUCCESS},
      {"without the end-of-file byte", 3, good.size() - 1, SC_SUCCESS},
      {"a torn tail after the last record", 2, good.size() - 3, SC_SUCCESS},
      // Another tool's record the count misses (or an append cut short
      // before its count): an append would overwrite it.
      {"one record more than counted", 2, good.size(), SC_BADFILE},
      {"two records more than counted", 1, good.size(), SC_BADFILE},
      {"one record fewer than counted", 3, good.size() - 17, SC_BADFILE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> b = good;
    b.resize(c.size);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(c.count >> (8 * i));
    WriteBytes(Path("n.dbf"), b);
    ASSERT_EQ(SCDDOPENX(&t, Path("n.dbf").c_str(), 0), c.open);
    if (c.open == SC_SUCCESS) {
      EXPECT_EQ(SCDDRGET(t, static_cast<int32_t>(c.count)), SC_SUCCESS);
      EXPECT_EQ(SCDDRGET(t, static_cast<int32_t>(c.count) + 1), SC_BADSEEK);
      ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
    } else {
      EXPECT_EQ(t, -1);
    }
    EXPECT_EQ(ReadBytes(Path("n.dbf")), b);  // nothing written
  }
}

}  // namespace
}  // namespace softc_test
