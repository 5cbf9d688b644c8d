// Every open is exclusive: a second open of an open file fails, in this
// process and from another one, and the lock goes with the close.

#include <sys/wait.h>
#include <unistd.h>

#include "softc_test_util.h"

namespace softc_test {
namespace {

class ExclusiveOpen : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_EQ(SCDDCREATE(Path("ACCOUNTS.DBF").c_str(), 4, kMasterLayout, 6), SC_SUCCESS);
    ASSERT_EQ(SCDCCREATE(Path("ACCOUNTS.NTX").c_str(), 67, "name", 12, 0), SC_SUCCESS);
  }
  // Result of opening both files in a child process with its own library.
  std::pair<int, int> OpenFromChild() {
    const pid_t child = fork();
    if (child == 0) {
      SCDTERM();
      SCDINIT(20, 0);
      int16_t t = 0, x = 0;
      const int16_t rt = SCDDOPENX(&t, Path("ACCOUNTS.DBF").c_str(), 0);
      const int16_t rx = SCDCOPENX(&x, Path("ACCOUNTS.NTX").c_str(), 0);
      const bool consistent = (rt < 0) == (t == -1) && (rx < 0) == (x == -1);
      _exit(consistent ? (rt == SC_BADOPEN ? 1 : 0) + (rx == SC_BADOPEN ? 2 : 0) : 100);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return {-1, -1};
    const int code = WEXITSTATUS(status);
    if (code == 100) return {-2, -2};
    return {code & 1 ? SC_BADOPEN : SC_SUCCESS, code & 2 ? SC_BADOPEN : SC_SUCCESS};
  }
};

TEST_F(ExclusiveOpen, ASecondOpenInThisProcessFails) {
  int16_t t = -1, x = -1;
  ASSERT_EQ(SCDDOPENX(&t, Path("ACCOUNTS.DBF").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, Path("ACCOUNTS.NTX").c_str(), 0), SC_SUCCESS);
  int16_t again = 7;
  EXPECT_EQ(SCDDOPENX(&again, Path("ACCOUNTS.DBF").c_str(), 0), SC_BADOPEN);
  EXPECT_EQ(again, -1);
  again = 7;
  EXPECT_EQ(SCDCOPENX(&again, Path("ACCOUNTS.NTX").c_str(), 0), SC_BADOPEN);
  EXPECT_EQ(again, -1);
  // Creating over an open file fails too and leaves it alone.
  const std::vector<unsigned char> before = ReadBytes(Path("ACCOUNTS.DBF"));
  EXPECT_EQ(SCDDCREATE(Path("ACCOUNTS.DBF").c_str(), 2, kNavLayout, 6), SC_BADOPEN);
  EXPECT_EQ(SCDCCREATE(Path("ACCOUNTS.NTX").c_str(), 67, "name", 8, 0), SC_BADOPEN);
  EXPECT_EQ(ReadBytes(Path("ACCOUNTS.DBF")), before);

  ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  EXPECT_EQ(SCDDOPENX(&again, Path("ACCOUNTS.DBF").c_str(), 0), SC_SUCCESS);
}

TEST_F(ExclusiveOpen, AnotherProcessCannotOpenWhileItIsOpen) {
  EXPECT_EQ(OpenFromChild(), std::make_pair(0, 0));  // nothing open yet
  int16_t t = -1, x = -1;
  ASSERT_EQ(SCDDOPENX(&t, Path("ACCOUNTS.DBF").c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, Path("ACCOUNTS.NTX").c_str(), 0), SC_SUCCESS);
  EXPECT_EQ(OpenFromChild(), std::make_pair(-46, -46));
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  EXPECT_EQ(OpenFromChild(), std::make_pair(-46, 0));
  ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  EXPECT_EQ(OpenFromChild(), std::make_pair(0, 0));
}

TEST_F(ExclusiveOpen, MissingFilesFailWithMinusOne) {
  int16_t h = 3;
  EXPECT_EQ(SCDDOPENX(&h, Path("none.dbf").c_str(), 0), SC_BADOPEN);
  EXPECT_EQ(h, -1);
  h = 3;
  EXPECT_EQ(SCDCOPENX(&h, Path("none.ntx").c_str(), 0), SC_BADOPEN);
  EXPECT_EQ(h, -1);
  char key[13] = {};
  int32_t record = 0;
  EXPECT_EQ(SCDCKTOP(h, key, &record), SC_BADHNDL);
  EXPECT_EQ(record, 0);
}

}  // namespace
}  // namespace softc_test
