// A process killed between any two writes of the library leaves files that
// open and read: the index holds the entries before or after the operation
// in progress, and the table holds the records before or after the append
// (or, killed between an append's record and its count, is refused as a
// table whose count disagrees with its records, with every record intact).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "ntx_inspector.h"
#include "platform/file_calls/fault_hooks.h"
#include "softc_test_util.h"
#include "support/index_walk.h"

namespace softc_test {
namespace {

constexpr int kCrashStatus = 42;

struct Operation {
  bool add;
  std::string key;
  int32_t record;
};
using Entries = std::vector<std::pair<std::string, uint32_t>>;

// Grows a tree of small pages, removes most of it (merges and a shrinking
// root), then grows it a little again.
std::vector<Operation> Workload(size_t keyLength) {
  std::mt19937 random(7);
  std::vector<Operation> ops;
  std::multimap<std::string, int32_t> present;
  int32_t record = 0;
  auto add = [&] {
    // append, not "k" + ...: GCC 12 warns falsely (-Wrestrict) on that at -O3.
    std::string key = std::string("k").append(std::to_string(random() % 60));
    key.resize(keyLength, ' ');
    ops.push_back({true, key, ++record});
    present.emplace(key, record);
  };
  auto remove = [&] {
    auto victim = present.begin();
    std::advance(victim, static_cast<long>(random() % present.size()));
    ops.push_back({false, victim->first, victim->second});
    present.erase(victim);
  };
  for (int i = 0; i < 110; ++i) add();
  for (int i = 0; i < 60; ++i) (i % 3 == 0) ? add() : remove();
  while (present.size() > 3) remove();
  for (int i = 0; i < 20; ++i) add();
  return ops;
}

// The entries after each number of operations.
std::vector<Entries> StatesOf(const std::vector<Operation>& ops) {
  std::vector<Entries> states(1);
  std::multimap<std::string, int32_t> model;
  for (const Operation& op : ops) {
    if (op.add) {
      model.emplace(op.key, op.record);
    } else {
      for (auto it = model.lower_bound(op.key); it != model.end(); ++it) {
        if (it->second == op.record) {
          model.erase(it);
          break;
        }
      }
    }
    states.emplace_back(model.begin(), model.end());
  }
  return states;
}

class CrashOrdering : public LibraryTest {
 protected:
  // Runs `work` in a child that dies before its write number `n`. Gives the
  // child's exit status and the last step number it announced (-1: none).
  template <typename Work>
  std::pair<int, int> RunChild(long n, Work work) {
    int progress[2];
    if (pipe(progress) != 0) return {-1, -1};
    const pid_t child = fork();
    if (child == 0) {
      close(progress[0]);
      SCDINIT(20, 0);
      file_calls::ExitBeforeCall(n, kCrashStatus);
      auto announce = [&](int step) {
        if (write(progress[1], &step, sizeof step) != sizeof step) _exit(99);
      };
      work(announce);
      file_calls::ExitBeforeCall(0, 0);
      _exit(0);
    }
    close(progress[1]);
    int last = -1, step = 0;
    while (read(progress[0], &step, sizeof step) == sizeof step) last = step;
    close(progress[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, last};
  }

  Entries Walk(int16_t x) { return testing_support::EntriesOf<uint32_t>(x); }
};

TEST_F(CrashOrdering, IndexSurvivesAKillBeforeEveryWrite) {
  constexpr int16_t kKeyLength = 100;  // eight entries a page: many splits and merges
  const std::vector<Operation> ops = Workload(kKeyLength);
  const std::vector<Entries> states = StatesOf(ops);
  const std::string path = Path("c.ntx");
  int crashes = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "killed before write " << n);
    std::filesystem::remove(path);
    ASSERT_EQ(SCDCCREATE(path.c_str(), 67, "k", kKeyLength, 0), SC_SUCCESS);
    auto [status, started] = RunChild(n, [&](auto announce) {
      int16_t x = -1;
      if (SCDCOPENX(&x, path.c_str(), 0) != SC_SUCCESS) _exit(98);
      for (size_t i = 0; i < ops.size(); ++i) {
        announce(static_cast<int>(i));
        const int16_t r = ops[i].add ? SCDCKADD(x, ops[i].key.c_str(), ops[i].record)
                                     : SCDCKDEL(x, ops[i].key.c_str(), ops[i].record);
        if (r != SC_SUCCESS) _exit(97);
      }
      SCDCCLOSE(x);
    });
    if (status == 0) break;  // the whole workload ran: every write was tried
    ASSERT_EQ(status, kCrashStatus);
    ASSERT_GE(started, 0);
    ++crashes;

    const NtxInspection tree = InspectNtx(path);
    ASSERT_EQ(tree.error, "");
    const Entries& before = states[static_cast<size_t>(started)];
    const Entries& after = states[static_cast<size_t>(started) + 1];
    ASSERT_TRUE(tree.entries == before || tree.entries == after);

    // The library opens it, walks it the same, and goes on changing it
    // without harm to pages still in use.
    int16_t x = -1;
    ASSERT_EQ(SCDCOPENX(&x, path.c_str(), 0), SC_SUCCESS);
    Entries expected = tree.entries;
    ASSERT_EQ(Walk(x), expected);
    for (int i = 0; i < 12; ++i) {
      std::string key = std::string("z").append(std::to_string(i));
      ASSERT_EQ(SCDCKADD(x, key.c_str(), 5000 + i), SC_SUCCESS);
      key.resize(kKeyLength, ' ');
      expected.emplace_back(key, 5000 + i);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!expected.empty()) {
      ASSERT_EQ(SCDCKDEL(x, expected.front().first.c_str(),
                         static_cast<int32_t>(expected.front().second)),
                SC_SUCCESS);
      expected.erase(expected.begin());
    }
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
    const NtxInspection again = InspectNtx(path);
    ASSERT_EQ(again.error, "");
    ASSERT_EQ(again.entries, expected);
  }
  EXPECT_GT(crashes, static_cast<int>(ops.size()));  // splits and merges take several writes
}

TEST_F(CrashOrdering, TableSurvivesAKillBeforeEveryWrite) {
  const std::string path = Path("c.nav");
  constexpr int kRecords = 6;
  auto record_text = [](int i) {
    return " 199501" + std::to_string(10 + i) + "   " + std::to_string(i) + ".00";
  };
  for (long n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "killed before write " << n);
    std::filesystem::remove(path);
    ASSERT_EQ(SCDDCREATE(path.c_str(), 2, kNavLayout, 6), SC_SUCCESS);
    auto [status, started] = RunChild(n, [&](auto announce) {
      int16_t t = -1;
      if (SCDDOPENX(&t, path.c_str(), 0) != SC_SUCCESS) _exit(98);
      for (int i = 1; i <= kRecords; ++i) {
        announce(i - 1);
        const std::string date = "01/" + std::to_string(10 + i) + "/95";
        const double nav = i;
        SCDDFPUT(t, 0, date.c_str());
        SCDDFPUT(t, 1, &nav);
        int32_t record = 0;
        if (SCDDRPUT(t, &record, SC_ADD) != SC_SUCCESS || record != i) _exit(97);
      }
      if (SCDDCLOSE(t) != SC_SUCCESS) _exit(96);
    });
    if (status == 0) break;
    ASSERT_EQ(status, kCrashStatus);

    const std::vector<unsigned char> b = ReadBytes(path);
    const int count = static_cast<int>(U32At(b, 4));
    const int whole = static_cast<int>((b.size() - 97) / 16);
    // Appends done are counted; the one in progress is either counted or not.
    ASSERT_TRUE(count == started || count == started + 1) << count << " after " << started;
    for (int i = 1; i <= whole; ++i) {
      ASSERT_EQ(std::string(b.begin() + 97 + 16 * (i - 1), b.begin() + 97 + 16 * i),
                record_text(i));
    }
    int16_t t = -1;
    if (whole == count + 1) {
      // Killed between the record and its count: the table holds a record
      // more than it counts, which the library cannot tell from a record
      // that another tool forgot to count, so it refuses the table rather
      // than overwrite that record with the next append.
      ASSERT_EQ(count, started);
      ASSERT_EQ(SCDDOPENX(&t, path.c_str(), 0), SC_BADFILE);
      continue;
    }
    ASSERT_EQ(whole, count);
    ASSERT_EQ(SCDDOPENX(&t, path.c_str(), 0), SC_SUCCESS);
    for (int i = 1; i <= count; ++i) ASSERT_EQ(SCDDRGET(t, i), SC_SUCCESS);
    EXPECT_EQ(SCDDRGET(t, count + 1), SC_BADSEEK);
    ASSERT_EQ(SCDDCLOSE(t), SC_SUCCESS);
  }
}

}  // namespace
}  // namespace softc_test
