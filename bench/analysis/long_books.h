#pragma once
// Books kept for 30 years for the benchmarks of the figures: 20 funds of 1e4
// transactions each (a flow nearly every day: deposits, a reinvestment every
// seventh, a withdrawal every 23rd of no more than is held, at a NAV that
// wanders upwards), written once into a fresh folder (TLVX_BENCH_DIR, else
// the system's temporary folder) and open as the program keeps them, with
// today the suite's 12/22/26, just after the last transaction.

namespace bench_books {

inline constexpr int kFunds = 20;
inline constexpr int kTransactions = 10000;
inline constexpr int kYears = 30;

// The books, made on the first call; removed at the end of the run.
void OpenLongBooks();

}  // namespace bench_books
