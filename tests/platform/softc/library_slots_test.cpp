// The slot table shared by tables and indexes, invalid handles, the end of
// the library and the wording of results.

#include <string>

#include "softc_test_util.h"

namespace softc_test {
namespace {

// Fills, empties and misuses the slot table that tables and indexes share, then checks the
// library's end and restart and the text of its results. The fixture makes sixteen numbered pairs,
// f0 to f15, one more than there are slots, so that a full table can still be asked for another
// file. OpenTable and OpenIndex return either the handle or the failing result, which lets a test
// compare a slot number directly.
class LibrarySlots : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_EQ(SCDDCREATE(Path("t.dbf").c_str(), 2, kNavLayout, 6), SC_SUCCESS);
    ASSERT_EQ(SCDCCREATE(Path("t.ntx").c_str(), 99, "dtoc(date)", 8, 0), SC_SUCCESS);
    for (int i = 0; i < 16; ++i) {
      // append, not "f" + ...: GCC 12 warns falsely (-Wrestrict) on that at -O3.
      const std::string name = std::string("f").append(std::to_string(i));
      ASSERT_EQ(SCDDCREATE(Path(name + ".dbf").c_str(), 2, kNavLayout, 6), SC_SUCCESS);
      ASSERT_EQ(SCDCCREATE(Path(name + ".ntx").c_str(), 67, "name", 12, 0), SC_SUCCESS);
    }
  }
  int16_t OpenTable(int i) {
    // Starts at 99, which is no slot number, so an open that reported success without setting the
    // handle would be noticed.
    int16_t h = 99;
    const int16_t r =
        SCDDOPENX(&h, Path(std::string("f").append(std::to_string(i)) + ".dbf").c_str(), 0);
    return r == SC_SUCCESS ? h : r;
  }
  int16_t OpenIndex(int i) {
    int16_t h = 99;
    const int16_t r =
        SCDCOPENX(&h, Path(std::string("f").append(std::to_string(i)) + ".ntx").c_str(), 0);
    return r == SC_SUCCESS ? h : r;
  }
};

TEST_F(LibrarySlots, FifteenSlotsSharedAndGivenLowestFirst) {
  for (int i = 0; i < 15; ++i) {
    // Even numbers open a table and odd ones an index, eight and seven in all, and each must get
    // the slot equal to its number.
    EXPECT_EQ(i % 2 == 0 ? OpenTable(i) : OpenIndex(i), i);
  }
  int16_t h = 99;
  EXPECT_EQ(SCDDOPENX(&h, Path("f15.dbf").c_str(), 0), SC_NOHNDL);
  EXPECT_EQ(h, -1);
  // Set again so that the -1 below is known to come from this refused open and not from the one
  // before.
  h = 99;
  EXPECT_EQ(SCDCOPENX(&h, Path("f15.ntx").c_str(), 0), SC_NOHNDL);
  EXPECT_EQ(h, -1);

  // Slot 9 held an index and slot 4 a table. The next two opens must get 4 and then 9, each taking
  // a slot that the other kind of file left.
  EXPECT_EQ(SCDCCLOSE(9), SC_SUCCESS);
  EXPECT_EQ(SCDDCLOSE(4), SC_SUCCESS);
  EXPECT_EQ(OpenIndex(15), 4);  // an index in the slot a table left
  EXPECT_EQ(OpenTable(4), 9);
}

TEST_F(LibrarySlots, ClosedWrongKindAndOutOfRangeHandlesAreInvalid) {
  const int16_t table = OpenTable(0);
  const int16_t index = OpenIndex(1);
  ASSERT_EQ(table, 0);
  ASSERT_EQ(index, 1);
  // The buffers and numbers passed below are real ones, so the handle is the one thing wrong with
  // each call.
  char key[16] = {};
  int32_t record = 0;
  double number = 0;
  // An index handle given to a table operation and the other way round.
  EXPECT_EQ(SCDDRGET(index, 1), SC_BADHNDL);
  EXPECT_EQ(SCDDCLOSE(index), SC_BADHNDL);
  EXPECT_EQ(SCDCKTOP(table, key, &record), SC_BADHNDL);
  EXPECT_EQ(SCDCCLOSE(table), SC_BADHNDL);
  ASSERT_EQ(SCDDCLOSE(table), SC_SUCCESS);
  // In turn: a handle just closed, a negative one, a slot within range that was never filled, the
  // first number past the last slot (0 to 14), and one far beyond.
  for (int16_t h : {table, int16_t{-1}, int16_t{7}, int16_t{15}, int16_t{300}}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(SCDDCLOSE(h), SC_BADHNDL);
    EXPECT_EQ(SCDDRGET(h, 1), SC_BADHNDL);
    EXPECT_EQ(SCDDRPUT(h, &record, SC_ADD), SC_BADHNDL);
    EXPECT_EQ(SCDDRDEL(h, 1), SC_BADHNDL);
    EXPECT_EQ(SCDDFGET(h, 0, &number), SC_BADHNDL);
    EXPECT_EQ(SCDDFGETS(h, 0, key), SC_BADHNDL);
    EXPECT_EQ(SCDDFNGETS(h, "nav", key), SC_BADHNDL);
    EXPECT_EQ(SCDDFPUT(h, 1, &number), SC_BADHNDL);
    EXPECT_EQ(SCDCKADD(h, "x", 1), SC_BADHNDL);
    EXPECT_EQ(SCDCKDEL(h, "x", 1), SC_BADHNDL);
    EXPECT_EQ(SCDCKFIND(h, key, &record, 1), SC_BADHNDL);
    EXPECT_EQ(SCDCKNEXT(h, key, &record), SC_BADHNDL);
  }
  // The open index has survived all the refused calls, and its handle becomes invalid with its own
  // close.
  EXPECT_EQ(SCDCCLOSE(index), SC_SUCCESS);
  EXPECT_EQ(SCDCKTOP(index, key, &record), SC_BADHNDL);
}

TEST_F(LibrarySlots, TermClosesEverythingAndInitStartsAgain) {
  int16_t t = -1, x = -1;
  ASSERT_EQ(SCDDOPENX(&t, Path("t.dbf").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, Path("t.ntx").c_str(), 0), SC_SUCCESS);
  SCDDFPUT(t, 0, "03/04/05");
  int32_t record = 0;
  ASSERT_EQ(SCDDRPUT(t, &record, SC_ADD), SC_SUCCESS);
  ASSERT_EQ(SCDCKADD(x, "20050304", record), SC_SUCCESS);
  // Set after the record was written and before the end of the library, so the date found in the
  // header must have been put there by the closing.
  platform::SetTodayOverride(platform::CivilDate{2024, 2, 29});
  ASSERT_EQ(SCDTERM(), SC_SUCCESS);

  // Everything is closed: the handles are gone and the files open again.
  EXPECT_EQ(SCDDRGET(t, 1), SC_BADHNDL);
  const std::vector<unsigned char> b = ReadBytes(Path("t.dbf"));
  // The header keeps the date of the last change as year less 1900, month and day: 2024 gives 124.
  EXPECT_EQ((std::vector<int>{b[1], b[2], b[3]}), (std::vector<int>{124, 2, 29}));
  ASSERT_EQ(SCDINIT(20, 0), SC_SUCCESS);
  ASSERT_EQ(SCDDOPENX(&t, Path("t.dbf").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, Path("t.ntx").c_str(), 0), SC_SUCCESS);
  // After the restart the slots are given from 0 again, whatever was open before.
  EXPECT_EQ(t, 0);
  EXPECT_EQ(x, 1);
  char key[9] = {};
  // Cleared so that the 1 expected below must come from the index.
  record = 0;
  EXPECT_EQ(SCDCKTOP(x, key, &record), SC_SUCCESS);
  EXPECT_STREQ(key, "20050304");
  EXPECT_EQ(record, 1);
  EXPECT_EQ(SCDDRGET(t, 1), SC_SUCCESS);
}

TEST(LibraryWording, ResultsHaveTheLibrarysWords) {
  const std::pair<int16_t, const char*> cases[] = {
      {0, "No error or warnings"},
      {1, "WARNING - record read is marked deleted"},
      {2, "WARNING - file is empty"},
      {3, "WARNING - no more keys"},
      {4, "WARNING - could not find key in index file"},
      {5, "WARNING - data field truncated"},
      {6, "WARNING - numeric field rounded"},
      {11, "WARNING - object already exists"},
      {-4, "ERROR - file pointer reposition failed"},
      {-8, "ERROR - no handles available"},
      {-13, "ERROR - invalid handle number"},
      {-15, "ERROR - invalid date"},
      {-28, "ERROR - field name invalid"},
      {-33, "ERROR - bad data"},
      {-46, "ERROR - could not open the file"},
  };
  for (const auto& [result, words] : cases) EXPECT_STREQ(SCDErrorText(result), words);
  // For these codes the test asks that the words differ from those of a related result, without
  // fixing what they are.
  EXPECT_STRNE(SCDErrorText(-41), SCDErrorText(-46));
  EXPECT_STRNE(SCDErrorText(-42), SCDErrorText(-33));
}

// A plain TEST, so the fixture's SetUp does not start the library. The file does not exist either,
// yet the result is SC_NOHNDL: the lack of a slot is reported before the file is looked for.
TEST(LibraryUse, NothingOpensBeforeInit) {
  int16_t h = 5;
  EXPECT_EQ(SCDDOPENX(&h, "/nonexistent/x.dbf", 0), SC_NOHNDL);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(SCDDRGET(0, 1), SC_BADHNDL);
}

}  // namespace
}  // namespace softc_test
