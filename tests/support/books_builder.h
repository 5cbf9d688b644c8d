#pragma once
// Books made directly with the database library, for tests that need many
// transactions (a fund whose index is about to split, say) without typing
// each one. The books are as the program keeps them: every record keyed,
// the NAV history beside the transactions, the master share balance the sum
// of the deposits.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct FundFixture {
  std::string name;  // "abc" makes !abc.dbf and the rest
  int deposits = 0;  // $100 each, on the days from 01/01/90 on
};

void BuildBooks(const std::filesystem::path& dir, const std::vector<FundFixture>& funds);

// The MM/DD/YY date of deposit number i (from 0) of a fixture.
std::string FixtureDate(int i);

}  // namespace testing_support
