// The rows of a list kept side by side in one block: put in anywhere, taken
// out, the block compacted under them, a row's own text put in again.

#include "platform/win/row_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> All(const platform::RowTexts& rows) {
  return std::vector<std::string>(rows.begin(), rows.end());
}

TEST(RowTexts, RowsGoInAtTheirPlaceAndComeOutWhole) {
  platform::RowTexts rows;
  rows.push_back("b");
  rows.insert(0, "a");
  rows.insert(2, "d");
  rows.insert(2, "");
  rows.insert(2, "c c");
  EXPECT_EQ(All(rows), (std::vector<std::string>{"a", "b", "c c", "", "d"}));
  rows.erase(3);
  rows.erase(0);
  EXPECT_EQ(All(rows), (std::vector<std::string>{"b", "c c", "d"}));
  EXPECT_EQ(rows[1], "c c");
  rows.clear();
  EXPECT_TRUE(rows.empty());
  rows.push_back("again");
  EXPECT_EQ(All(rows), std::vector<std::string>{"again"});
}

TEST(RowTexts, TakingOutMostRowsKeepsTheRestAsTheyWere) {
  platform::RowTexts rows;
  std::vector<std::string> expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = "row " + std::to_string(i) + std::string(static_cast<size_t>(i % 7), '.');
    rows.push_back(text);
    expected.push_back(text);
  }
  // Every row but each tenth, from the front: the block is compacted many
  // times on the way.
  for (size_t i = 0, row = 0; i < 1000; ++i) {
    if (i % 10 == 0) {
      ++row;
      continue;
    }
    rows.erase(row);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row));
    ASSERT_EQ(rows[row - 1], expected[row - 1]) << i;
  }
  EXPECT_EQ(All(rows), expected);
  rows.insert(50, "new");
  expected.insert(expected.begin() + 50, "new");
  EXPECT_EQ(All(rows), expected);
}

TEST(RowTexts, LongRowsAndARowsOwnTextPutInAgainStayWhole) {
  platform::RowTexts rows;
  std::vector<std::string> expected;
  // Rows of a few hundred kilobytes (more than a block of rows holds), each
  // put in as a copy of another row while new blocks are taken.
  const std::string first(150000, 'x'), longer(700000, 'y');
  rows.push_back(first);
  expected.push_back(first);
  rows.push_back(longer);
  expected.push_back(longer);
  for (int i = 0; i < 6; ++i) {
    rows.insert(1, rows[rows.size() - 1 - static_cast<size_t>(i % 2)]);
    expected.insert(expected.begin() + 1, expected[expected.size() - 1 - static_cast<size_t>(i % 2)]);
    rows.push_back("short " + std::to_string(i));
    expected.push_back("short " + std::to_string(i));
  }
  EXPECT_EQ(All(rows), expected);
}

}  // namespace

namespace {

// Rows kept as numbers, their texts made from them when read.
void MakeNumberText(const void* data, size_t size, std::string* text) {
  int number = 0;
  std::memcpy(&number, data, std::min(size, sizeof number));
  *text = "number " + std::to_string(number);
}

TEST(RowTexts, RowsKeptAsDataStayWholeAsTheBlocksAreCompacted) {
  platform::RowTexts rows;
  std::vector<std::string> expected;
  std::vector<int> numbers(3000);
  for (int i = 0; i < 3000; ++i) numbers[static_cast<size_t>(i)] = i;
  rows.insert(0, MakeNumberText, numbers.data(), sizeof(int), numbers.size());
  for (int i = 0; i < 3000; ++i) expected.push_back("number " + std::to_string(i));
  // Every third row made; rows read before stay as read while others are made.
  const std::string_view early = rows[0];
  for (size_t i = 0; i < 3000; i += 3) ASSERT_EQ(rows[i], expected[i]);
  EXPECT_TRUE(rows.IsMade(3));
  EXPECT_FALSE(rows.IsMade(4));
  EXPECT_EQ(early, "number 0");
  // Most rows taken out, made ones and unmade ones: the blocks are
  // compacted under them on the way.
  for (size_t row = 0; row + 1 < rows.size();) {
    rows.erase(row + 1);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row) + 1);
    ++row;
  }
  rows.insert(5, "plain text");
  expected.insert(expected.begin() + 5, "plain text");
  EXPECT_EQ(All(rows), expected);
  rows.clear();
  EXPECT_TRUE(rows.empty());
}

}  // namespace
