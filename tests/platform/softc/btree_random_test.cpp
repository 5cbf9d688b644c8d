// The index against a model: thousands of random adds and removals with
// many equal keys, checked for walk order, finds, and a sound tree.

#include <cstring>
#include <map>
#include <random>

#include "ntx_inspector.h"
#include "softc_test_util.h"
#include "support/index_walk.h"

namespace softc_test {
namespace {

class BTreeModel : public LibraryTest {
 protected:
  using Model = std::multimap<std::string, int32_t>;  // equal keys in insertion order

  std::vector<std::pair<std::string, uint32_t>> ModelEntries(const Model& m) {
    return {m.begin(), m.end()};
  }
  std::vector<std::pair<std::string, uint32_t>> Walk(int16_t x) {
    return testing_support::EntriesOf<uint32_t>(x);
  }

  // Random keys from a small alphabet so that many are equal.
  void Run(int keyLength, int operations, unsigned seed, size_t least_depth) {
    const std::string path = Path("r.ntx");
    ASSERT_EQ(SCDCCREATE(path.c_str(), 67, "k", static_cast<int16_t>(keyLength), 0), SC_SUCCESS);
    int16_t x = -1;
    ASSERT_EQ(SCDCOPENX(&x, path.c_str(), 0), SC_SUCCESS);
    std::mt19937 random(seed);
    Model model;
    int32_t next_record = 1;
    size_t most_pages = 0, deepest = 0;
    for (int op = 0; op < operations; ++op) {
      // Grow for the first half, then shrink to nothing.
      const bool grow = op < operations / 2 ? random() % 10 < 7 : random() % 10 < 2;
      if (grow || model.empty()) {
        std::string key = std::to_string(random() % 400);
        key.insert(0, static_cast<size_t>(std::max(0, 3 - static_cast<int>(key.size()))), '0');
        const int32_t record = next_record++;
        ASSERT_EQ(SCDCKADD(x, key.c_str(), record), SC_SUCCESS);
        key.resize(static_cast<size_t>(keyLength), ' ');
        model.emplace(key, record);
      } else {
        auto victim = model.begin();
        std::advance(victim, static_cast<long>(random() % model.size()));
        ASSERT_EQ(SCDCKDEL(x, victim->first.c_str(), victim->second), SC_SUCCESS);
        ASSERT_EQ(SCDCKDEL(x, victim->first.c_str(), victim->second),
                  model.size() == 1 ? SC_EMPTY : SC_NOFIND);
        model.erase(victim);
      }
      if (op % 97 == 0 || op == operations - 1) {
        ASSERT_EQ(Walk(x), ModelEntries(model)) << "after operation " << op;
        const NtxInspection tree = InspectNtx(path);
        ASSERT_EQ(tree.error, "") << "after operation " << op;
        EXPECT_EQ(tree.entries, ModelEntries(model));
        EXPECT_EQ(tree.underfullPages, 0u);
        // Every page is in the tree or on the free list.
        EXPECT_EQ(tree.reachablePages + tree.freePages + 1, tree.pages);
        most_pages = std::max(most_pages, tree.reachablePages);
        deepest = std::max(deepest, static_cast<size_t>(tree.depth));
        // A prefix find lands on the first equal key.
        if (!model.empty()) {
          auto probe = model.begin();
          std::advance(probe, static_cast<long>(random() % model.size()));
          char key[101];
          std::strcpy(key, probe->first.substr(0, 3).c_str());
          int32_t record = 0;
          ASSERT_EQ(SCDCKFIND(x, key, &record, 1), SC_SUCCESS);
          auto first = model.lower_bound(probe->first.substr(0, 3));
          EXPECT_EQ(std::string(key), first->first);
          EXPECT_EQ(record, first->second);
        }
      }
    }
    EXPECT_GE(deepest, least_depth) << "the workload should build a tree of several levels";
    EXPECT_GT(most_pages, 20u);
    EXPECT_TRUE(model.empty());
    // The emptied index still works and reuses its free pages.
    const size_t pages_before = InspectNtx(path).pages;
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(SCDCKADD(x, std::to_string(i).c_str(), i + 1), SC_SUCCESS);
    EXPECT_EQ(InspectNtx(path).pages, pages_before);
    EXPECT_EQ(Walk(x).size(), 50u);
    ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  }
};

TEST_F(BTreeModel, ShortKeysMatchTheModel) {
  Run(8, 6000, 1, 2);
}

TEST_F(BTreeModel, LongKeysWithSmallPagesMatchTheModel) {
  Run(100, 4000, 2, 4);
}

TEST_F(BTreeModel, ReopenedIndexHoldsTheSameEntries) {
  const std::string path = Path("r.ntx");
  ASSERT_EQ(SCDCCREATE(path.c_str(), 67, "name", 12, 0), SC_SUCCESS);
  int16_t x = -1;
  ASSERT_EQ(SCDCOPENX(&x, path.c_str(), 0), SC_SUCCESS);
  Model model;
  for (int i = 0; i < 500; ++i) {
    std::string key = "!f" + std::to_string((i * 7919) % 503) + ".dbf";
    ASSERT_EQ(SCDCKADD(x, key.c_str(), i + 1), SC_SUCCESS);
    key.resize(12, ' ');
    model.emplace(key, i + 1);
  }
  const auto before = Walk(x);
  ASSERT_EQ(SCDCCLOSE(x), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, path.c_str(), 0), SC_SUCCESS);
  EXPECT_EQ(Walk(x), before);
  EXPECT_EQ(before, ModelEntries(model));
}

}  // namespace
}  // namespace softc_test
