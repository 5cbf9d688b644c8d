// What the index operations report: order, duplicates, finds, walks and
// removals, and the bytes of a new index.

#include <cstring>
#include <filesystem>
#include <utility>

#include "softc_test_util.h"
#include "support/index_walk.h"

namespace softc_test {
namespace {

class IndexBehaviour : public LibraryTest {
 protected:
  std::vector<std::pair<std::string, int32_t>> Walk(int16_t index) {
    return testing_support::EntriesOf(index);
  }
};

TEST_F(IndexBehaviour, NewIndexHasItsHeaderAndOneEmptyRoot) {
  struct Case {
    int16_t type;
    const char* expression;
    int16_t length;
    const char* recorded;
    int maxItems;
  } cases[] = {{67, "name", 12, "NAME", 44}, {99, "dtoc( date )", 8, "DTOC(DATE)", 54}};
  for (const Case& c : cases) {
    const std::string path = Path("x.ntx");
    std::filesystem::remove(path);
    ASSERT_EQ(SCDCCREATE(path.c_str(), c.type, c.expression, c.length, 0), SC_SUCCESS);
    const std::vector<unsigned char> b = ReadBytes(path);
    ASSERT_EQ(b.size(), 2048u);
    EXPECT_EQ(U16At(b, 0), 6);
    EXPECT_EQ(U32At(b, 4), 1024u);
    EXPECT_EQ(U32At(b, 8), 0u);
    EXPECT_EQ(U16At(b, 12), c.length + 8);
    EXPECT_EQ(U16At(b, 14), c.length);
    EXPECT_EQ(U16At(b, 16), 0);
    EXPECT_EQ(U16At(b, 18), c.maxItems);
    EXPECT_EQ(U16At(b, 20), c.maxItems / 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[22]), c.recorded);
    EXPECT_EQ(b[278], 0);
    EXPECT_EQ(U16At(b, 1024), 0);  // no entries
    const size_t firstSlot = 2 + 2 * (c.maxItems + 1);
    for (int i = 0; i <= c.maxItems; ++i) {
      EXPECT_EQ(U16At(b, 1024 + 2 + 2 * i), firstSlot + i * (c.length + 8));
    }
    EXPECT_EQ(U32At(b, 1024 + firstSlot), 0u);  // a leaf
  }
  EXPECT_EQ(SCDCCREATE(Path("y.ntx").c_str(), 78, "n", 8, 0), SC_BADDATA);
  EXPECT_EQ(SCDCCREATE(Path("y.ntx").c_str(), 67, "n", 0, 0), SC_BADDATA);
  EXPECT_EQ(SCDCCREATE(Path("y.ntx").c_str(), 67, "n", 101, 0), SC_BADDATA);
  EXPECT_EQ(SCDCCREATE(Path("y.ntx").c_str(), 67, "n", 8, 2), SC_BADDATA);
  EXPECT_EQ(SCDCCREATE(Path("no/y.ntx").c_str(), 67, "n", 8, 0), SC_BADOPEN);
}

TEST_F(IndexBehaviour, EqualKeysStayInTheOrderAdded) {
  const int16_t x = NewIndex("!f.ntx", 8, "dtoc(date)");
  char key[9];
  // 05/01/93, 04/30/93, 05/01/93 entered in this order.
  for (auto [date, record] : {std::pair{"05/01/93", 1}, {"04/30/93", 2}, {"05/01/93", 3}}) {
    ASSERT_EQ(SCDCKDATE(key, date, 1), SC_SUCCESS);
    ASSERT_EQ(SCDCKADD(x, key, record), SC_SUCCESS);
  }
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(Walk(x), (Entries{{"19930430", 2}, {"19930501", 1}, {"19930501", 3}}));
  EXPECT_EQ(SCDCKADD(x, "19930501", 1), SC_EXISTS);
  EXPECT_EQ(SCDCKADD(x, "19930501", 2), SC_SUCCESS);
  EXPECT_EQ(Walk(x), (Entries{{"19930430", 2}, {"19930501", 1}, {"19930501", 3}, {"19930501", 2}}));
}

TEST_F(IndexBehaviour, TwoDigitYearsSortInTheirCentury) {
  const int16_t x = NewIndex("!f.nax", 8, "dtoc(date)");
  char key[9];
  int32_t record = 0;
  for (const char* date : {"01/01/00", "12/31/99", "06/15/49", "06/15/50", "        "}) {
    ASSERT_EQ(SCDCKDATE(key, date, 1), SC_SUCCESS);
    ASSERT_EQ(SCDCKADD(x, key, ++record), SC_SUCCESS);
  }
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(
      Walk(x),
      (Entries{
          {"        ", 5}, {"19500615", 4}, {"19991231", 2}, {"20000101", 1}, {"20490615", 3}}));
}

TEST_F(IndexBehaviour, KeysArePaddedOrCutToTheKeyLength) {
  const int16_t x = NewIndex("ACCOUNTS.NTX", 12);
  ASSERT_EQ(SCDCKADD(x, "!abc.dbf", 1), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "!toolongname.dbf", 2), SC_SUCCESS);
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(Walk(x), (Entries{{"!abc.dbf    ", 1}, {"!toolongname", 2}}));
  EXPECT_EQ(SCDCKDEL(x, "!toolongname.dbx", 2), SC_SUCCESS);
  EXPECT_EQ(Walk(x), (Entries{{"!abc.dbf    ", 1}}));
}

TEST_F(IndexBehaviour, ByteOrderPutsCapitalsFirstAndHighBytesLast) {
  const int16_t x = NewIndex("ACCOUNTS.NTX", 12);
  int32_t record = 0;
  for (const char* name : {"!abc.dbf", "!ABC.dbf", "!AB.dbf", "!\xC3\xA9t\xC3\xA9.dbf", "!Z.dbf"}) {
    ASSERT_EQ(SCDCKADD(x, name, ++record), SC_SUCCESS);
  }
  std::vector<int32_t> order;
  for (const auto& [key, rec] : Walk(x)) order.push_back(rec);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 5, 1, 4}));
}

TEST_F(IndexBehaviour, FindReportsFoundBeforeAfterAndEmpty) {
  const int16_t x = NewIndex("ACCOUNTS.NTX", 12);
  char key[20] = "!b";
  int32_t record = 77;
  EXPECT_EQ(SCDCKFIND(x, key, &record, 1), SC_EMPTY);
  EXPECT_STREQ(key, "!b");
  EXPECT_EQ(record, 77);

  ASSERT_EQ(SCDCKADD(x, "!bb.dbf", 1), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "!dd.dbf", 2), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "!bb.dbf", 3), SC_SUCCESS);
  struct Case {
    const char* text;
    int16_t result;
    const char* key;
    int32_t record;
  } cases[] = {
      {"!bb.dbf", SC_SUCCESS, "!bb.dbf     ", 1},  // the first of equal keys
      {"!b", SC_SUCCESS, "!bb.dbf     ", 1},       // a prefix
      {"", SC_SUCCESS, "!bb.dbf     ", 1},
      {"!dd.dbf     ", SC_SUCCESS, "!dd.dbf     ", 2},
      {"!BB", SC_END, "!bb.dbf     ", 1},  // before every entry
      {"!a", SC_END, "!bb.dbf     ", 1},
      {"!c", SC_NOFIND, "!bb.dbf     ", 3},  // the last entry before it
      {"!bb.dbg", SC_NOFIND, "!bb.dbf     ", 3},
      {"!e", SC_NOFIND, "!dd.dbf     ", 2},              // after every entry
      {"!dd.dbf      x", SC_NOFIND, "!dd.dbf     ", 2},  // longer than the key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::strcpy(key, c.text);
    record = 0;
    EXPECT_EQ(SCDCKFIND(x, key, &record, 1), c.result);
    EXPECT_STREQ(key, c.key);
    EXPECT_EQ(record, c.record);
  }
}

TEST_F(IndexBehaviour, FindLeavesThePositionOnTheEntryReported) {
  const int16_t x = NewIndex("ACCOUNTS.NTX", 12);
  for (int i = 0; i < 200; ++i) {
    char name[13];
    std::snprintf(name, sizeof name, "!%03d.dbf", i);
    ASSERT_EQ(SCDCKADD(x, name, i + 1), SC_SUCCESS);
  }
  char key[13] = "!150";
  int32_t record = 0;
  ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS);
  ASSERT_EQ(SCDCKNEXT(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "!151.dbf    ");
  EXPECT_EQ(record, 152);
  std::strcpy(key, "!0995");
  ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_NOFIND);
  EXPECT_EQ(record, 100);
  ASSERT_EQ(SCDCKNEXT(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "!100.dbf    ");
}

TEST_F(IndexBehaviour, TopAndNextWalkAndStopOnTheLastEntry) {
  const int16_t x = NewIndex("ACCOUNTS.NTX", 12);
  char key[13] = "unchanged";
  int32_t record = 0;
  EXPECT_EQ(SCDCKTOP(x, key, &record), SC_EMPTY);
  EXPECT_EQ(SCDCKNEXT(x, key, &record), SC_EMPTY);
  EXPECT_STREQ(key, "unchanged");
  EXPECT_EQ(record, 0);

  ASSERT_EQ(SCDCKADD(x, "!b.dbf", 2), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "!a.dbf", 1), SC_SUCCESS);
  // Without a position, NEXT starts at the top.
  EXPECT_EQ(SCDCKNEXT(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "!a.dbf      ");
  EXPECT_EQ(SCDCKNEXT(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "!b.dbf      ");
  for (int i = 0; i < 3; ++i) {
    std::strcpy(key, "other");
    record = 0;
    EXPECT_EQ(SCDCKNEXT(x, key, &record), SC_END);
    EXPECT_STREQ(key, "!b.dbf      ");
    EXPECT_EQ(record, 2);
  }
  EXPECT_EQ(SCDCKTOP(x, key, &record), SC_SUCCESS);
  EXPECT_EQ(record, 1);
}

TEST_F(IndexBehaviour, RemoveTakesOnlyTheEntryWithThatKeyAndRecord) {
  const int16_t x = NewIndex("!f.ntx", 8, "dtoc(date)");
  EXPECT_EQ(SCDCKDEL(x, "19930501", 1), SC_EMPTY);
  ASSERT_EQ(SCDCKADD(x, "19930501", 1), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "19930501", 2), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "19930502", 3), SC_SUCCESS);
  EXPECT_EQ(SCDCKDEL(x, "19930501", 3), SC_NOFIND);
  EXPECT_EQ(SCDCKDEL(x, "1993050", 1), SC_NOFIND);  // padded, not a prefix
  EXPECT_EQ(SCDCKDEL(x, "19930501", 2), SC_SUCCESS);
  EXPECT_EQ(SCDCKDEL(x, "19930501", 2), SC_NOFIND);
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(Walk(x), (Entries{{"19930501", 1}, {"19930502", 3}}));
  EXPECT_EQ(SCDCKDEL(x, "19930501", 1), SC_SUCCESS);
  EXPECT_EQ(SCDCKDEL(x, "19930502", 3), SC_SUCCESS);
  EXPECT_EQ(SCDCKDEL(x, "19930502", 3), SC_EMPTY);
  EXPECT_EQ(Walk(x), Entries{});
}

TEST_F(IndexBehaviour, APositionSurvivesChangesElsewhere) {
  const int16_t x = NewIndex("!f.ntx", 8, "dtoc(date)");
  char key[9];
  for (int i = 0; i < 300; ++i) {
    std::snprintf(key, sizeof key, "%08d", i * 2);
    ASSERT_EQ(SCDCKADD(x, key, i + 1), SC_SUCCESS);
  }
  int32_t record = 0;
  std::strcpy(key, "00000100");
  ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS);
  // Many changes that split and merge pages around the position.
  for (int i = 0; i < 150; ++i) {
    std::snprintf(key, sizeof key, "%08d", i * 2 + 1);
    ASSERT_EQ(SCDCKADD(x, key, 1000 + i), SC_SUCCESS);
  }
  ASSERT_EQ(SCDCKNEXT(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "00000101");
  // The current entry removed: the walk goes on at the next key.
  ASSERT_EQ(SCDCKDEL(x, "00000101", 1050), SC_SUCCESS);
  ASSERT_EQ(SCDCKNEXT(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "00000102");
}

TEST_F(IndexBehaviour, RecordNumbersMustBeReal) {
  const int16_t x = NewIndex("!f.ntx", 8, "dtoc(date)");
  EXPECT_LT(SCDCKADD(x, "19930501", 0), 0);
  EXPECT_LT(SCDCKADD(x, "19930501", -3), 0);
  char key[9];
  int32_t record = 0;
  EXPECT_EQ(SCDCKTOP(x, key, &record), SC_EMPTY);
}

}  // namespace
}  // namespace softc_test
