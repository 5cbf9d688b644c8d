// The index page cache: bounded whatever the number of pages put, and a run
// of leaves does not push out the inner pages; a file small enough is kept
// whole.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>
#include <utility>

#include "platform/softc/ntx_page_cache.h"

namespace softc_test {
namespace {

using softc::IndexPage;
using softc::kPageSize;
using softc::NodeRef;
using softc::PageCache;

NodeRef Node(uint32_t page, bool inner) {
  auto node = std::make_shared<IndexPage>(1);
  node->Insert(0, inner ? 7 * kPageSize : 0, page, "k");
  node->setRight(inner ? 8 * kPageSize : 0);
  return node;
}

uint32_t PageNumber(size_t n) {
  return static_cast<uint32_t>(n + 1) * kPageSize;
}

TEST(PageCache, HoldsAtMostItsCapacityOfEachKind) {
  PageCache cache;
  const size_t puts = 3 * (PageCache::kInnerCapacity + PageCache::kLeafCapacity);
  for (size_t i = 0; i < puts; ++i) cache.Put(PageNumber(i), Node(PageNumber(i), i % 2 == 0));
  EXPECT_EQ(cache.size(), PageCache::kInnerCapacity + PageCache::kLeafCapacity);
  // The last put of each kind is there, the first is gone.
  EXPECT_NE(cache.Find(PageNumber(puts - 1)), nullptr);
  EXPECT_NE(cache.Find(PageNumber(puts - 2)), nullptr);
  EXPECT_EQ(cache.Find(PageNumber(0)), nullptr);
  EXPECT_EQ(cache.Find(PageNumber(1)), nullptr);
}

TEST(PageCache, InnerPagesOutlastARunOfLeaves) {
  PageCache cache;
  for (size_t i = 0; i < PageCache::kInnerCapacity; ++i)
    cache.Put(PageNumber(i), Node(PageNumber(i), true));
  const size_t first_leaf = PageCache::kInnerCapacity;
  for (size_t i = first_leaf; i < first_leaf + 10 * PageCache::kLeafCapacity; ++i) {
    cache.Put(PageNumber(i), Node(PageNumber(i), false));
  }
  for (size_t i = 0; i < PageCache::kInnerCapacity; ++i) {
    ASSERT_NE(cache.Find(PageNumber(i)), nullptr) << i;
  }
}

TEST(PageCache, TheLeastRecentlyUsedLeafGoesFirst) {
  PageCache cache;
  for (size_t i = 0; i < PageCache::kLeafCapacity; ++i)
    cache.Put(PageNumber(i), Node(PageNumber(i), false));
  ASSERT_NE(cache.Find(PageNumber(0)), nullptr);  // now the most recently used
  cache.Put(PageNumber(PageCache::kLeafCapacity),
            Node(PageNumber(PageCache::kLeafCapacity), false));
  EXPECT_NE(cache.Find(PageNumber(0)), nullptr);
  EXPECT_EQ(cache.Find(PageNumber(1)), nullptr);
}

TEST(PageCache, APageRewrittenAsAnotherKindIsCachedOnce) {
  PageCache cache;
  cache.Put(PageNumber(0), Node(PageNumber(0), false));
  cache.Put(PageNumber(0), Node(PageNumber(0), true));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_FALSE(cache.Find(PageNumber(0))->IsLeaf());
  // It now counts with the inner pages: leaves alone do not push it out.
  for (size_t i = 1; i <= 2 * PageCache::kLeafCapacity; ++i) {
    cache.Put(PageNumber(i), Node(PageNumber(i), false));
  }
  EXPECT_NE(cache.Find(PageNumber(0)), nullptr);
  cache.Forget(PageNumber(0));
  EXPECT_EQ(cache.Find(PageNumber(0)), nullptr);
  EXPECT_EQ(cache.size(), PageCache::kLeafCapacity);
}

TEST(PageCache, AgreesWithAModelOverRandomUse) {
  // The model: per kind, the pages from the most to the least recently used.
  std::list<std::pair<uint32_t, NodeRef>> model[2];
  auto model_find =
      [&](uint32_t page) -> std::pair<int, std::list<std::pair<uint32_t, NodeRef>>::iterator> {
    for (int kind = 0; kind < 2; ++kind) {
      for (auto it = model[kind].begin(); it != model[kind].end(); ++it) {
        if (it->first == page) return {kind, it};
      }
    }
    return {-1, model[0].end()};
  };
  PageCache cache;
  std::mt19937 random(4);
  for (int step = 0; step < 30000; ++step) {
    const uint32_t page = PageNumber(random() % 3000);
    const unsigned what = random() % 10;
    auto [kind, at] = model_find(page);
    if (what < 5) {
      const NodeRef found = cache.Find(page);
      ASSERT_EQ(found, kind < 0 ? nullptr : at->second) << step;
      if (kind >= 0) model[kind].splice(model[kind].begin(), model[kind], at);
    } else if (what < 9) {
      const bool inner = random() % 4 == 0;
      const NodeRef node = Node(page, inner);
      cache.Put(page, node);
      if (kind >= 0) model[kind].erase(at);
      const int into = inner ? 0 : 1;
      model[into].emplace_front(page, node);
      const size_t capacity = inner ? PageCache::kInnerCapacity : PageCache::kLeafCapacity;
      if (model[into].size() > capacity) model[into].pop_back();
    } else {
      cache.Forget(page);
      if (kind >= 0) model[kind].erase(at);
    }
    ASSERT_EQ(cache.size(), model[0].size() + model[1].size()) << step;
  }
}

// Each page put of a file kept whole is found again, whatever their number.
TEST(PageCache, KeepsAFileWholeUpToItsMostPages) {
  struct Case {
    const char* what;
    size_t pages;  // of the file, its header included
    bool whole;
  };
  const Case cases[] = {
      {"a small file", 10, true},
      {"more pages than both orders hold",
       3 * (PageCache::kInnerCapacity + PageCache::kLeafCapacity), true},
      {"the most pages", PageCache::kMostWholePages, true},
      {"one page more", PageCache::kMostWholePages + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageCache cache;
    cache.FileHas(static_cast<uint32_t>(c.pages));
    EXPECT_EQ(cache.KeepsWhole(), c.whole);
    const size_t entryPages = c.pages - 1;
    for (size_t i = 0; i < entryPages; ++i)
      cache.Put(PageNumber(i), Node(PageNumber(i), i % 7 == 0));
    const size_t held = c.whole ? entryPages : PageCache::kInnerCapacity + PageCache::kLeafCapacity;
    EXPECT_EQ(cache.size(), held);
    size_t found = 0;
    for (size_t i = 0; i < entryPages; ++i) {
      const NodeRef node = cache.Find(PageNumber(i));
      if (node == nullptr) continue;
      ++found;
      ASSERT_EQ(node->Record(0), PageNumber(i)) << i;
    }
    EXPECT_EQ(found, held);
  }
}

TEST(PageCache, AWholeFileForgetsAndReplacesPagesOneByOne) {
  PageCache cache;
  cache.FileHas(100);
  for (size_t i = 0; i < 99; ++i) cache.Put(PageNumber(i), Node(PageNumber(i), false));
  cache.Forget(PageNumber(5));
  cache.Forget(PageNumber(5));
  EXPECT_EQ(cache.Find(PageNumber(5)), nullptr);
  EXPECT_EQ(cache.size(), 98u);
  const NodeRef rewritten = Node(PageNumber(6), true);
  cache.Put(PageNumber(6), rewritten);
  EXPECT_EQ(cache.Find(PageNumber(6)), rewritten);
  EXPECT_EQ(cache.size(), 98u);
  // Null puts forget, as in the two orders.
  cache.Put(PageNumber(7), nullptr);
  EXPECT_EQ(cache.Find(PageNumber(7)), nullptr);
  EXPECT_EQ(cache.size(), 97u);
}

TEST(PageCache, AFileGrownBeyondTheMostIsNoLongerKeptWhole) {
  PageCache cache;
  cache.FileHas(PageCache::kMostWholePages);
  for (size_t i = 0; i < PageCache::kMostWholePages - 1; ++i)
    cache.Put(PageNumber(i), Node(PageNumber(i), false));
  ASSERT_EQ(cache.size(), PageCache::kMostWholePages - 1);
  cache.FileHas(PageCache::kMostWholePages + 1);
  EXPECT_FALSE(cache.KeepsWhole());
  EXPECT_EQ(cache.size(), 0u);
  for (size_t i = 0; i < PageCache::kMostWholePages; ++i)
    cache.Put(PageNumber(i), Node(PageNumber(i), false));
  EXPECT_EQ(cache.size(), PageCache::kLeafCapacity);
  // A page put past the most, before the file's size is told, ends it too.
  PageCache told;
  told.FileHas(10);
  told.Put(PageNumber(3), Node(PageNumber(3), false));
  told.Put(PageNumber(PageCache::kMostWholePages),
           Node(PageNumber(PageCache::kMostWholePages), false));
  EXPECT_FALSE(told.KeepsWhole());
  EXPECT_EQ(told.Find(PageNumber(3)), nullptr);
  EXPECT_NE(told.Find(PageNumber(PageCache::kMostWholePages)), nullptr);
  // Only an empty cache starts keeping a file whole.
  told.FileHas(10);
  EXPECT_FALSE(told.KeepsWhole());
  told.Clear();
  told.FileHas(10);
  EXPECT_TRUE(told.KeepsWhole());
}

}  // namespace
}  // namespace softc_test
