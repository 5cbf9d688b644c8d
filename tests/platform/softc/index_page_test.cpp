// An entry page as the open index keeps it: written to the same bytes as a
// node of a change, read back to the same entries, in key order also when
// another tool laid its item slots out in another order.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/softc/byte_order.h"
#include "platform/softc/ntx_page.h"

namespace softc_test {
namespace {

using softc::IndexGeometry;
using softc::IndexItem;
using softc::IndexNode;
using softc::IndexPage;
using softc::kPageSize;

constexpr uint32_t kPages = 50;

IndexNode RandomNode(const IndexGeometry& g, bool leaf, std::mt19937& random) {
  IndexNode node;
  const size_t count = random() % static_cast<size_t>(g.maxItems + 1);
  std::vector<std::string> keys;
  for (size_t i = 0; i < count; ++i) {
    std::string key(static_cast<size_t>(g.keyLength), ' ');
    for (char& c : key) c = static_cast<char>('0' + random() % 3);
    keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  auto child = [&] {
    return leaf ? 0u : static_cast<uint32_t>(1 + random() % (kPages - 1)) * kPageSize;
  };
  for (const std::string& key : keys) {
    node.items.push_back(IndexItem{child(), 1 + static_cast<uint32_t>(random() % 9999), key});
  }
  node.right = child();
  return node;
}

bool SameEntries(const IndexNode& a, const IndexNode& b) {
  if (a.items.size() != b.items.size() || a.right != b.right) return false;
  for (size_t i = 0; i < a.items.size(); ++i) {
    const IndexItem &x = a.items[i], &y = b.items[i];
    if (x.child != y.child || x.record != y.record || x.key != y.key) return false;
  }
  return true;
}

TEST(IndexPage, WritesAsANodeDoesAndReadsBackTheSame) {
  std::mt19937 random(9);
  for (int keyLength : {8, 12, 100}) {
    const IndexGeometry g = softc::GeometryForKeyLength(keyLength);
    for (int n = 0; n < 300; ++n) {
      const IndexNode node = RandomNode(g, n % 2 == 0, random);
      const IndexPage page = IndexPage::FromNode(node, static_cast<size_t>(keyLength));
      unsigned char from_node[kPageSize], from_page[kPageSize];
      softc::EncodeIndexPage(node, g, from_node);
      softc::EncodeIndexPage(page, g, from_page);
      ASSERT_TRUE(std::equal(from_node, from_node + kPageSize, from_page)) << keyLength;

      IndexPage read;
      ASSERT_TRUE(softc::DecodeIndexPage(from_page, g, kPages, &read));
      ASSERT_TRUE(SameEntries(read.ToNode(0), node));
      // A change of one page gives the page of the changed node.
      if (!read.empty()) {
        const size_t at = random() % read.size();
        read.Erase(at);
        IndexNode erased = node;
        erased.items.erase(erased.items.begin() + static_cast<long>(at));
        ASSERT_TRUE(SameEntries(read.ToNode(0), erased));
        read.Insert(at, node.items[at].child, node.items[at].record, node.items[at].key);
        ASSERT_TRUE(SameEntries(read.ToNode(0), node));
      }
    }
  }
}

TEST(IndexPage, SlotsInAnotherOrderAreReadInKeyOrder) {
  const IndexGeometry g = softc::GeometryForKeyLength(8);
  IndexNode node;
  for (uint32_t i = 0; i < 5; ++i) {
    node.items.push_back(IndexItem{0, 10 + i, std::string(8, static_cast<char>('a' + i))});
  }
  unsigned char bytes[kPageSize];
  softc::EncodeIndexPage(node, g, bytes);
  // The offsets of items 0..4 reversed: item i now lies in slot 4 - i.
  for (int i = 0; i < 5; ++i) {
    const uint32_t offset = softc::GetU16(bytes + 2 + 2 * i);
    std::copy(bytes + offset, bytes + offset + g.itemSize, bytes + 512 + (4 - i) * g.itemSize);
  }
  for (int i = 0; i < 5; ++i) {
    softc::PutU16(bytes + 2 + 2 * i, 512 + static_cast<uint32_t>((4 - i) * g.itemSize));
  }
  IndexPage read;
  ASSERT_TRUE(softc::DecodeIndexPage(bytes, g, kPages, &read));
  EXPECT_TRUE(SameEntries(read.ToNode(0), node));
  // Keys out of order through the offsets: refused.
  std::swap(bytes[2], bytes[4]);
  std::swap(bytes[3], bytes[5]);
  EXPECT_FALSE(softc::DecodeIndexPage(bytes, g, kPages, &read));
}

}  // namespace
}  // namespace softc_test
