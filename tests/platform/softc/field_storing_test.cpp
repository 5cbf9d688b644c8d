// How SCDDFPUT stores values into a record and how the reads give them back.

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "softc_test_util.h"

namespace softc_test {
namespace {

class FieldStoring : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    table_ = NewTable("!t.dbf", kTransactionLayout, 5);
  }
  std::string Stored(int16_t field) {
    char text[32] = {};
    EXPECT_EQ(SCDDFGETS(table_, field, text), SC_SUCCESS);
    return text;
  }
  int16_t table_ = -1;
};

struct NumberCase {
  int16_t field;  // 1 trans N10.2, 2 nav N7.2, 3 shares N13.3
  double value;
  int16_t result;
  const char* stored;  // nullptr: the field keeps its earlier text
};

TEST_F(FieldStoring, NumbersAreRightAlignedRoundedOrRefused) {
  const NumberCase cases[] = {
      {2, 12.34, SC_SUCCESS, "  12.34"},
      {2, 12.3456, SC_RNDOFF, "  12.35"},
      {2, 12.345, SC_RNDOFF, "  12.35"},  // the typed half cent rounds up
      {2, 1.005, SC_RNDOFF, "   1.01"},
      {2, 12.344999, SC_RNDOFF, "  12.34"},
      {2, 0.0, SC_SUCCESS, "   0.00"},
      {2, 9999.99, SC_SUCCESS, "9999.99"},
      {2, 9999.994, SC_BADDATA, nullptr},  // above the largest value
      {2, 10000.0, SC_BADDATA, nullptr},
      {2, 99999.0, SC_BADDATA, nullptr},
      {2, -999.99, SC_SUCCESS, "-999.99"},
      {2, -999.995, SC_BADDATA, nullptr},  // "-1000.00" is wider than the field
      {2, -1234.5, SC_BADDATA, nullptr},
      {2, -12.345, SC_RNDOFF, " -12.35"},  // half away from zero
      {2, -0.001, SC_RNDOFF, "   0.00"},
      {1, 9999999.99, SC_SUCCESS, "9999999.99"},
      {1, 123.4, SC_SUCCESS, "    123.40"},
      {3, 0.0, SC_SUCCESS, "        0.000"},
      {3, 999999999.999, SC_SUCCESS, "999999999.999"},
      {3, 1000000000.0, SC_BADDATA, nullptr},
      {3, 2.0 / 3.0, SC_RNDOFF, "        0.667"},
      {3, 12.3455, SC_RNDOFF, "       12.346"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << c.field << " value " << c.value);
    const double before = 77.0;
    ASSERT_GE(SCDDFPUT(table_, c.field, &before), 0);
    const std::string earlier = Stored(c.field);
    EXPECT_EQ(SCDDFPUT(table_, c.field, &c.value), c.result);
    EXPECT_EQ(Stored(c.field), c.stored != nullptr ? std::string(c.stored) : earlier);
  }
}

TEST_F(FieldStoring, NumbersReadBackAsDoublesAndBlankReadsAsZero) {
  double got = -1.0;
  EXPECT_EQ(SCDDFGET(table_, 2, &got), SC_SUCCESS);  // fresh buffer: all blanks
  EXPECT_EQ(got, 0.0);
  const double nav = 12.3456;
  SCDDFPUT(table_, 2, &nav);
  EXPECT_EQ(SCDDFGET(table_, 2, &got), SC_SUCCESS);
  EXPECT_DOUBLE_EQ(got, 12.35);
  const double negative = -5.5;
  SCDDFPUT(table_, 1, &negative);
  EXPECT_EQ(SCDDFGET(table_, 1, &got), SC_SUCCESS);
  EXPECT_DOUBLE_EQ(got, -5.5);
}

TEST_F(FieldStoring, TextsArePaddedOrCut) {
  EXPECT_EQ(SCDDFPUT(table_, 4, "Deposit"), SC_SUCCESS);
  EXPECT_EQ(Stored(4), "Deposit     ");
  EXPECT_EQ(SCDDFPUT(table_, 4, "Reinvestments"), SC_TRUNC);
  EXPECT_EQ(Stored(4), "Reinvestment");
  EXPECT_EQ(SCDDFPUT(table_, 4, "Withdraw1234"), SC_SUCCESS);  // exactly the length
  EXPECT_EQ(Stored(4), "Withdraw1234");
  EXPECT_EQ(SCDDFPUT(table_, 4, ""), SC_SUCCESS);
  EXPECT_EQ(Stored(4), std::string(12, ' '));
  // A cut never splits a character of more than one byte.
  EXPECT_EQ(SCDDFPUT(table_, 4, "Einzahlung \xC3\xBC"), SC_TRUNC);
  EXPECT_EQ(Stored(4), "Einzahlung  ");
  char text[13] = {};
  SCDDFPUT(table_, 4, "Deposit");
  EXPECT_EQ(SCDDFGET(table_, 4, text), SC_SUCCESS);
  EXPECT_STREQ(text, "Deposit     ");
}

struct DateCase {
  const char* text;
  int16_t result;
  const char* stored;  // nullptr: refused
  const char* shown;
};

TEST_F(FieldStoring, DatesFollowTheDateRules) {
  const DateCase cases[] = {
      {"05/01/93", SC_SUCCESS, "19930501", "05/01/93"},
      {"1/2/99", SC_SUCCESS, "19990102", "01/02/99"},
      {"02/29/96", SC_SUCCESS, "19960229", "02/29/96"},
      {"02/29/00", SC_SUCCESS, "20000229", "02/29/00"},
      {"01/01/00", SC_SUCCESS, "20000101", "01/01/00"},
      {"12/31/49", SC_SUCCESS, "20491231", "12/31/49"},
      {"01/01/50", SC_SUCCESS, "19500101", "01/01/50"},
      {"2/29/2000", SC_BADDATE, nullptr, nullptr},  // nine characters
      {"2/9/2000", SC_SUCCESS, "20000209", "02/09/00"},
      {"2/29/1900", SC_BADDATE, nullptr, nullptr},
      {"1 /2 /99", SC_SUCCESS, "19990102", "01/02/99"},
      {"1\\2\\99", SC_SUCCESS, "19990102", "01/02/99"},
      {"", SC_SUCCESS, "        ", "        "},
      {"        ", SC_SUCCESS, "        ", "        "},
      {"  /  /  ", SC_SUCCESS, "        ", "        "},
      {"02/30/96", SC_BADDATE, nullptr, nullptr},
      {"02/29/97", SC_BADDATE, nullptr, nullptr},
      {"13/01/99", SC_BADDATE, nullptr, nullptr},
      {"00/10/99", SC_BADDATE, nullptr, nullptr},
      {"04/31/99", SC_BADDATE, nullptr, nullptr},
      {"1/2/9", SC_BADDATE, nullptr, nullptr},  // five characters
      {"1/2/99999", SC_BADDATE, nullptr, nullptr},
      {"1/2/3/99", SC_BADDATE, nullptr, nullptr},
      {"01-02-99", SC_BADDATE, nullptr, nullptr},
      {"1a/02/99", SC_BADDATE, nullptr, nullptr},
      {"01//1999", SC_BADDATE, nullptr, nullptr},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(SCDDFPUT(table_, 0, "07/04/76"), SC_SUCCESS);
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(table_, &record, SC_ADD), SC_SUCCESS);  // clears nothing pending
    EXPECT_EQ(SCDDFPUT(table_, 0, c.text), c.result);
    EXPECT_EQ(Stored(0), c.stored != nullptr ? c.stored : "19760704");
    char shown[9] = {};
    EXPECT_EQ(SCDDFGET(table_, 0, shown), SC_SUCCESS);
    EXPECT_STREQ(shown, c.shown != nullptr ? c.shown : "07/04/76");

    char key[9] = "unmoved";
    EXPECT_EQ(SCDCKDATE(key, c.text, 1), c.result);
    EXPECT_STREQ(key, c.stored != nullptr ? c.stored : "unmoved");
    if (c.result < 0) {
      // The refused put keeps the record from being written.
      EXPECT_EQ(SCDDRPUT(table_, &record, SC_ADD), SC_BADREC);
    }
  }
}

TEST_F(FieldStoring, ARefusedPutKeepsTheBufferFromBeingWritten) {
  SCDDFPUT(table_, 0, "05/01/93");
  const double nav = 10000.0;
  ASSERT_EQ(SCDDFPUT(table_, 2, &nav), SC_BADDATA);
  int32_t record = 99;
  EXPECT_EQ(SCDDRPUT(table_, &record, SC_ADD), SC_BADREC);
  EXPECT_EQ(record, 99);
  EXPECT_EQ(SCDDRGET(table_, 1), SC_BADSEEK);  // nothing was appended
  // The condition is cleared by that refusal: the next append goes through.
  EXPECT_EQ(SCDDRPUT(table_, &record, SC_ADD), SC_SUCCESS);
  EXPECT_EQ(record, 1);

  // A rewrite is refused the same way, and a record read clears it too.
  ASSERT_EQ(SCDDFPUT(table_, 0, "02/30/96"), SC_BADDATE);
  EXPECT_EQ(SCDDRPUT(table_, &record, SC_UPDATE), SC_BADREC);
  ASSERT_EQ(SCDDFPUT(table_, 0, "13/13/13"), SC_BADDATE);
  EXPECT_EQ(SCDDRGET(table_, 1), SC_SUCCESS);
  EXPECT_EQ(SCDDRPUT(table_, &record, SC_UPDATE), SC_SUCCESS);
  EXPECT_EQ(Stored(0), "19930501");
}

TEST_F(FieldStoring, FieldsAreFoundByNameWithoutRegardToCase) {
  const double nav = 12.34;
  SCDDFPUT(table_, 2, &nav);
  char text[16] = {};
  EXPECT_EQ(SCDDFNGETS(table_, "nav", text), SC_SUCCESS);
  EXPECT_STREQ(text, "  12.34");
  std::memset(text, 0, sizeof text);
  EXPECT_EQ(SCDDFNGETS(table_, "NaV", text), SC_SUCCESS);
  EXPECT_STREQ(text, "  12.34");
  std::strcpy(text, "same");
  EXPECT_EQ(SCDDFNGETS(table_, "navs", text), SC_BADFLDNAME);
  EXPECT_EQ(SCDDFNGETS(table_, "na", text), SC_BADFLDNAME);
  EXPECT_STREQ(text, "same");
}

TEST_F(FieldStoring, FieldNumbersOutsideTheLayoutAreRefused) {
  char text[16] = "same";
  EXPECT_EQ(SCDDFGETS(table_, 5, text), SC_BADFLDNAME);
  EXPECT_EQ(SCDDFGETS(table_, -1, text), SC_BADFLDNAME);
  EXPECT_STREQ(text, "same");
  EXPECT_LT(SCDDFPUT(table_, 5, "x"), 0);
  int32_t record = 0;
  EXPECT_EQ(SCDDRPUT(table_, &record, SC_ADD), SC_BADREC);
}

}  // namespace
}  // namespace softc_test

namespace softc_test {
namespace {

// SCDDFNUMBER reads a numeric field's stored characters as SCDDFGET reads
// the field, whatever the file holds there: the characters of a NAV field
// written into the file directly, then read both ways.
struct StoredNumberCase {
  const char* stored;  // 7 characters
  double value;
  int16_t result;
};

class StoredNumbers : public LibraryTest {};

TEST_F(StoredNumbers, AreReadAsTheFieldIsRead) {
  const StoredNumberCase cases[] = {
      {"  12.34", 12.34, SC_SUCCESS},
      {"       ", 0.0, SC_SUCCESS},  // blank
      {"-999.99", -999.99, SC_SUCCESS},
      {"   +1.5", 1.5, SC_SUCCESS},
      {"  1\0\0\0\0", 1.0, SC_SUCCESS},  // zero bytes after the digits
      {" 1\0 2  ", 0.0, SC_BADDATA},      // ... and between them
      {"12.3.4 ", 0.0, SC_BADDATA},
      {"    abc", 0.0, SC_BADDATA},
      {"    1e3", 0.0, SC_BADDATA},
      {"9999999", 9999999.0, SC_SUCCESS},
  };
  constexpr long kHeader = 97, kRecord = 16;  // 32 + 2 fields x 32 + 1; flag, date 8, nav 7
  const std::string file = Path("n.dbf");
  int16_t table = NewTable("n.dbf", kNavLayout, 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCDDFPUT(table, 0, "01/02/95");
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(table, &record, SC_ADD), SC_SUCCESS);
  }
  ASSERT_EQ(SCDDCLOSE(table), SC_SUCCESS);
  {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    for (size_t i = 0; i < std::size(cases); ++i) {
      out.seekp(kHeader + static_cast<long>(i) * kRecord + 1 + 8);
      out.write(cases[i].stored, 7);
    }
    ASSERT_TRUE(out.good());
  }
  ASSERT_EQ(SCDDOPENX(&table, file.c_str(), 0), SC_SUCCESS);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const StoredNumberCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i);
    ASSERT_EQ(SCDDRGET(table, static_cast<int32_t>(i + 1)), SC_SUCCESS);
    double byField = -1;
    EXPECT_EQ(SCDDFGET(table, 1, &byField), c.result);
    char stored[16] = {};
    ASSERT_EQ(SCDDFGETS(table, 1, stored), SC_SUCCESS);
    EXPECT_EQ(std::memcmp(stored, c.stored, 7), 0);
    double byText = -1;
    EXPECT_EQ(SCDDFNUMBER(stored, 7, &byText), c.result);
    EXPECT_EQ(byText, c.value);
    EXPECT_EQ(byField, c.value);
  }
  double value = -1;
  EXPECT_EQ(SCDDFNUMBER(nullptr, 7, &value), SC_BADDATA);
  EXPECT_EQ(SCDDFNUMBER("1", 1, nullptr), SC_BADDATA);
}

}  // namespace
}  // namespace softc_test
