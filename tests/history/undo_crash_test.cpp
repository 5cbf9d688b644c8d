// Undo and Redo are user operations like the others: killed before each of
// their file calls, or with the power lost anywhere, the next start finds
// the books (and their history) as before or as after each step, never
// between.

#include <gtest/gtest.h>

#include "history/history_flows.h"

namespace history_test {
namespace {

namespace fs = std::filesystem;
using testing_support::CrashCheck;

struct Steps {
  const char* name;
  size_t operation;  // of Operations()
  std::vector<std::string> after;
};
void PrintTo(const Steps& steps, std::ostream* out) {
  *out << steps.name;
}

const Steps kSteps[] = {
    {"DepositUndoneAndRedone", 1, {kUndo, kRedo}},
    {"FundDeletionUndone", 5, {kUndo}},
    {"NewFundUndoneAndRedone", 0, {kUndo, kRedo}},
    {"TransactionImportUndone", 7, {kUndo}},
    {"StatementImportUndone", 9, {kUndo}},
};

class UndoCrash : public testing::TestWithParam<Steps> {
 protected:
  CrashCheck Check() const {
    const Operation& op = Operations()[GetParam().operation];
    std::vector<std::string> steps{op.script};
    steps.insert(steps.end(), GetParam().after.begin(), GetParam().after.end());
    return CrashCheck([&op](const fs::path& dir) { StartBooks(dir, op); }, steps);
  }
};

TEST_P(UndoCrash, KilledBeforeEveryCall) {
  CrashCheck check = Check();
  // Each step leaves other books: the undo gives the first ones back.
  ASSERT_EQ(check.states().size(), GetParam().after.size() + 2);
  EXPECT_NE(check.states()[1], check.states()[2]);
  EXPECT_GT(check.KillBeforeEveryCall(), 5);
}

TEST_P(UndoCrash, PowerLostAnywhere) {
  CrashCheck check = Check();
  EXPECT_GT(check.LosePowerEverywhere(), 5);
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoCrash, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Steps>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace history_test
