// The rules a file node keeps between the store's calls, which debug builds
// assert after every call that changes the nodes: each broken one is found.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/softc/file_node.h"

namespace softc_test {
namespace {

using softc::FileFate;
using softc::FileNode;
using softc::kOverlayPage;

// A file of two overlay pages, open and idle, with room for what it holds.
FileNode IdleNode() {
  FileNode node;
  node.path = "/books/!abc.dbf";
  node.name = "!abc.dbf";
  node.fd = 3;
  node.diskSize = node.size = node.reserved = 2 * kOverlayPage;
  return node;
}

struct RuleCase {
  std::string what;
  std::function<void(FileNode&)> change;
  bool consistent;
};

class FileNodeRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FileNodeRules, HoldOrAreFoundBroken) {
  FileNode node = IdleNode();
  ASSERT_TRUE(node.Consistent());
  GetParam().change(node);
  EXPECT_EQ(node.Consistent(), GetParam().consistent);
}

void TouchWithPage(FileNode& node, size_t bytes) {
  node.touched = true;
  node.pages[0] = std::vector<unsigned char>(bytes, 'x');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileNodeRules,
    ::testing::Values(
        RuleCase{"MoreRoomThanTheFile", [](FileNode& n) { n.reserved += 4096; }, true},
        RuleCase{"AnOperationWritesAPageAndGrowsIt",
                 [](FileNode& n) {
                   TouchWithPage(n, kOverlayPage);
                   n.size = 3 * kOverlayPage;
                 },
                 true},
        RuleCase{"AnOperationRemovesIt",
                 [](FileNode& n) {
                   n.touched = true;
                   n.fate = FileFate::kRemoved;
                   n.size = 0;
                 },
                 true},
        RuleCase{"AnOverlayWithoutAnOperation",
                 [](FileNode& n) { n.pages[1] = std::vector<unsigned char>(kOverlayPage); }, false},
        RuleCase{"AFateWithoutAnOperation", [](FileNode& n) { n.fate = FileFate::kReplaced; },
                 false},
        RuleCase{"ANewSizeWithoutAnOperation", [](FileNode& n) { n.size = 1; }, false},
        RuleCase{"APartOfAnOverlayPage", [](FileNode& n) { TouchWithPage(n, kOverlayPage - 1); },
                 false},
        RuleCase{"ATouchedDeadFile",
                 [](FileNode& n) {
                   n.touched = true;
                   n.dead = true;
                 },
                 false},
        RuleCase{"ARemovedFileWithPages",
                 [](FileNode& n) {
                   TouchWithPage(n, kOverlayPage);
                   n.fate = FileFate::kRemoved;
                   n.size = 0;
                 },
                 false},
        RuleCase{"ARemovedFileWithASize",
                 [](FileNode& n) {
                   n.touched = true;
                   n.fate = FileFate::kRemoved;
                 },
                 false},
        RuleCase{"LessRoomThanTheFile", [](FileNode& n) { n.reserved = n.diskSize - 1; }, false}),
    [](const ::testing::TestParamInfo<RuleCase>& rule) { return rule.param.what; });

}  // namespace
}  // namespace softc_test
