#pragma once
// Books to work on: funds and transactions made through the program itself
// (scripted) before the desktop presenter is run on them.

#include <filesystem>

namespace qt_testing {

// Funds "income" (a deposit of 1000.00 at 12.50 and a reinvestment of
// 250.00 at 12.80), "growth" and "Bonds" (no transactions).
void MakeBooks(const std::filesystem::path& dir);

}  // namespace qt_testing
