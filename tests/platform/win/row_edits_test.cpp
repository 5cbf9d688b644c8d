// What a list's rows went through, as the desktop's list takes it: ranges
// of rows put in and taken out, neighbours joined, or a reset.

#include "platform/win/row_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::RowEdits;
using Kind = RowEdits::Kind;

struct Step {
  char what;  // 'i' rows put in, 'e' a row taken out, 'r' every row changed
  std::size_t at = 0;
  std::size_t count = 1;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  RowEdits::Taken want;
};

RowEdits::Taken Edited(const std::vector<Step>& steps) {
  RowEdits edits;
  for (const Step& s : steps) {
    if (s.what == 'i') edits.Inserted(s.at, s.count);
    if (s.what == 'e') edits.Erased(s.at);
    if (s.what == 'r') edits.Reset();
  }
  return edits.Take();
}

TEST(RowEdits, NeighbouringEditsJoinAndOthersKeepTheirOrder) {
  const std::vector<Case> cases{
      {"nothing", {}, {false, {}}},
      {"rows appended one by one", {{'i', 0}, {'i', 1}, {'i', 2}}, {false, {{Kind::Insert, 0, 3}}}},
      {"a batch, then rows inside and at either end of it",
       {{'i', 5, 10}, {'i', 5}, {'i', 16}, {'i', 9, 2}},
       {false, {{Kind::Insert, 5, 14}}}},
      {"rows put in apart",
       {{'i', 0}, {'i', 7}, {'i', 3}},
       {false, {{Kind::Insert, 0, 1}, {Kind::Insert, 7, 1}, {Kind::Insert, 3, 1}}}},
      {"rows taken out at one place, then each above the last",
       {{'e', 4}, {'e', 4}, {'e', 3}, {'e', 2}},
       {false, {{Kind::Erase, 2, 4}}}},
      {"a row taken out below the last is a range of its own",
       {{'e', 4}, {'e', 6}},
       {false, {{Kind::Erase, 4, 1}, {Kind::Erase, 6, 1}}}},
      {"rows put in, then one taken out",
       {{'i', 0, 3}, {'e', 1}},
       {false, {{Kind::Insert, 0, 3}, {Kind::Erase, 1, 1}}}},
      {"nothing put in is no edit", {{'i', 2, 0}}, {false, {}}},
      {"a refill is one reset", {{'e', 0}, {'r'}, {'i', 0, 100000}}, {true, {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Edited(c.steps), c.want) << c.name;
}

TEST(RowEdits, MoreEditsThanWorthFollowingBecomeAReset) {
  std::vector<Step> apart;
  for (std::size_t i = 0; i < RowEdits::kMostEdits; ++i) apart.push_back({'i', 2 * i + 10});
  RowEdits::Taken taken = Edited(apart);
  EXPECT_FALSE(taken.reset);
  EXPECT_EQ(taken.edits.size(), RowEdits::kMostEdits);
  apart.push_back({'e', 0});
  taken = Edited(apart);
  EXPECT_TRUE(taken.reset);
  EXPECT_TRUE(taken.edits.empty());
}

TEST(RowEdits, TakingLeavesNothingUntilTheNextEdit) {
  RowEdits edits;
  edits.Reset();
  EXPECT_TRUE(edits.Take().reset);
  EXPECT_EQ(edits.Take(), (RowEdits::Taken{false, {}}));
  edits.Inserted(3, 2);
  EXPECT_EQ(edits.Take(), (RowEdits::Taken{false, {{Kind::Insert, 3, 2}}}));
}

}  // namespace
