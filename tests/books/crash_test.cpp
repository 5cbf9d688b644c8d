// Every user operation through the program, crashed at every point: killed
// before each of its file calls in turn, and with the power lost after any
// prefix of its calls with any unsynced part of them gone. The next start
// finds the books exactly as before or as after the operation, agreeing
// with themselves, and as after it once it was acknowledged.

#include <gtest/gtest.h>

#include <string>

#include "platform/softc/softc.h"
#include "support/books_builder.h"
#include "support/crash_harness.h"
#include "support/ntx_shape.h"

namespace books_test {
namespace {

namespace fs = std::filesystem;
using testing_support::BuildBooks;
using testing_support::CrashCheck;
using testing_support::FundFixture;
using testing_support::NtxShape;
using testing_support::ReadNtxShape;

const std::string kOpen = "menu 101\nfile \"!abc.dbf\"\nexpect dialog TRANSLIST\n";
const std::string kDeposit =
    kOpen +
    "click 203\nexpect dialog TRANSFORM\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\n"
    "expect dialog TRANSLIST\nclick 2\n";

// How many deposits the fixture fund holds when its date index is one key
// short of its first split (the root's), and of the split of a leaf below
// the root: found by filling an index of the same key length.
struct SplitPoints {
  int root = 0;
  int leaf = 0;
};
SplitPoints FindSplitPoints() {
  testing_support::TempDir dir;
  const std::string file = (dir / "x.ntx").string();
  SCDINIT(20, 0);
  int16_t index = -1;
  if (SCDCCREATE(file.c_str(), 99, "dtos(date)", 8, 0) < 0 ||
      SCDCOPENX(&index, file.c_str(), 0) < 0)
    return {};
  SplitPoints points;
  for (int n = 1; n < 1000 && points.leaf == 0; ++n) {
    char key[16];
    SCDCKDATE(key, testing_support::FixtureDate(n - 1).c_str(), 1);
    SCDCKADD(index, key, n);
    const NtxShape shape = ReadNtxShape(file);
    if (points.root == 0 && shape.depth == 2) points.root = n - 1;
    if (points.root != 0 && shape.depth == 2 && shape.leaves == 3) points.leaf = n - 1;
  }
  SCDTERM();
  return points;
}

const SplitPoints& Splits() {
  static const SplitPoints points = FindSplitPoints();
  return points;
}

enum class Split { kNone, kLeaf, kRoot };

struct Operation {
  const char* name;
  std::vector<FundFixture> (*funds)();
  std::vector<std::string> steps;  // one session; each step one operation
  Split split = Split::kNone;
};
void PrintTo(const Operation& op, std::ostream* out) {
  *out << op.name;
}

std::vector<FundFixture> OneFund() {
  return {{"abc", 3}};
}
std::vector<FundFixture> TwoFunds() {
  return {{"abc", 3}, {"def", 2}};
}
std::vector<FundFixture> LeafFull() {
  return {{"abc", Splits().leaf}};
}
std::vector<FundFixture> RootFull() {
  return {{"abc", Splits().root}};
}

const std::string kDeleteFirstFund =
    "menu 103\nselect 201 0\nclick 202\nanswer yes\nexpect rows 201 1\nclick 2\n";

std::string FundDetails(const std::string& title, const std::string& ticker) {
  return "menu 103\nselect 201 0\nclick 206\nexpect dialog FUNDDETAILS\ntype 222 \"" + title +
         "\"\ntype 223 \"" + ticker + "\"\nclick 1\nexpect dialog FUNDLIST\nclick 2\n";
}

const Operation kOperations[] = {
    {"NewFund", OneFund, {"menu 102\nexpect dialog NEWFUND\ntype 101 \"new\"\nclick 1\n"}},
    {"Deposit", OneFund, {kDeposit}},
    {"DepositSplittingALeaf", LeafFull, {kDeposit}, Split::kLeaf},
    {"DepositSplittingTheRoot", RootFull, {kDeposit}, Split::kRoot},
    {"EditADate",
     OneFund,
     {kOpen + "select 601 0\nclick 608\nexpect dialog TRANSFORM\nset 701 \"12/01/26\"\nclick 1\n"
              "expect dialog TRANSLIST\nclick 2\n"}},
    {"DeleteATransaction",
     OneFund,
     {kOpen + "select 601 1\nclick 202\nanswer yes\nanswer ok\nexpect rows 601 2\nclick 2\n"}},
    {"NavEntry",
     OneFund,
     {"menu 103\nselect 201 0\nclick 204\nexpect dialog NEWNAV\ntype 501 \"9.5\"\nclick 1\n"
      "expect dialog FUNDLIST\nclick 2\n"}},
    {"DeleteAFund", TwoFunds, {kDeleteFirstFund}},
    // The first details make FUNDINFO.DBF and FUNDINFO.NTX; the second
    // change their record; the deletion removes it with the fund.
    {"FundDetailsMadeChangedAndDeletedWithTheFund",
     TwoFunds,
     {FundDetails("ABC Fund", "ABCX"), FundDetails("ABC Growth Fund", ""), kDeleteFirstFund}},
    // Three operations in one session, the journal holding them all until
    // the close: the deposits' records name files that the deletion removes.
    {"TwoDepositsThenTheFundDeleted", TwoFunds, {kDeposit, kDeposit, kDeleteFirstFund}},
};

class Crash : public testing::TestWithParam<Operation> {};

TEST_P(Crash, KilledBeforeEveryCall) {
  const Operation& op = GetParam();
  const auto funds = op.funds();
  CrashCheck check([&funds](const fs::path& dir) { BuildBooks(dir, funds); }, op.steps);
  const int kills = check.KillBeforeEveryCall();
  RecordProperty("kills", kills);
  EXPECT_GT(kills, 5);
}

TEST_P(Crash, PowerLostAnywhere) {
  const Operation& op = GetParam();
  const auto funds = op.funds();
  CrashCheck check([&funds](const fs::path& dir) { BuildBooks(dir, funds); }, op.steps);
  const int images = check.LosePowerEverywhere();
  RecordProperty("crash_images", images);
  EXPECT_GT(images, 5);
}

INSTANTIATE_TEST_SUITE_P(Operations, Crash, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& param) {
                           return std::string(param.param.name);
                         });

// The split cases split what they say: a leaf below an unchanged root, or
// the root itself.
TEST(CrashFixtures, SplitALeafAndTheRoot) {
  for (const Operation& op : kOperations) {
    if (op.split == Split::kNone) continue;
    SCOPED_TRACE(op.name);
    testing_support::TempDir dir;
    BuildBooks(dir.path(), op.funds());
    const NtxShape before = ReadNtxShape(dir / "!abc.ntx");
    ASSERT_EQ(testing_support::RunReplay(dir.path(), op.steps.front()).exitStatus, 0);
    const NtxShape after = ReadNtxShape(dir / "!abc.ntx");
    if (op.split == Split::kRoot) {
      EXPECT_EQ(before.depth, 1);
      EXPECT_EQ(after.depth, 2);
      EXPECT_NE(after.root, before.root);
    } else {
      EXPECT_EQ(before.depth, 2);
      EXPECT_EQ(after.leaves, before.leaves + 1);
      EXPECT_EQ(after.root, before.root);
    }
  }
}

}  // namespace
}  // namespace books_test
