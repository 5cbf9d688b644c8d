#pragma once
// A table of type texts with the shares their row moves, and what the
// import guesses each becomes: the shape every test of the type words uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/import_types.h"

namespace exchange_test {

struct RowCase {
  const char* text;
  RowShares shares;
  const char* becomes;  // "" for no guess: the user chooses
};

inline void ExpectRows(const std::vector<RowCase>& cases) {
  for (const RowCase& c : cases) {
    const auto guess = GuessRowChoice(c.text, c.shares);
    EXPECT_EQ(guess ? TypeChoiceName(*guess) : "", std::string(c.becomes))
        << c.text << " with shares " << static_cast<int>(c.shares);
  }
}

}  // namespace exchange_test
