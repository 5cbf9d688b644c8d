#include "workload.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace bench {

std::vector<Transaction> MakeTransactions(int64_t count) {
  static const char* const kActions[] = {"Deposit", "Reinvest", "Withdraw"};
  std::vector<Transaction> rows;
  rows.reserve(static_cast<size_t>(count));
  uint64_t seed = 0x2545F4914F6CDD1Dull;
  for (int64_t i = 0; i < count; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    // A day of 1950..2049, the window of two-digit years.
    const int year = 1950 + static_cast<int>(seed % 100);
    const int month = 1 + static_cast<int>((seed >> 8) % 12);
    const int day = 1 + static_cast<int>((seed >> 16) % 28);
    char dateText[16], key[16];
    std::snprintf(dateText, sizeof dateText, "%02d/%02d/%02d", month, day, year % 100);
    std::snprintf(key, sizeof key, "%04d%02d%02d", year, month, day);
    const double nav = 5 + static_cast<double>((seed >> 24) % 5000) / 100;
    const double dollars = static_cast<double>((seed >> 32) % 100000) / 100;
    rows.push_back(
        Transaction{dateText, key, dollars, nav,
                    static_cast<double>(static_cast<int64_t>(dollars / nav * 1000)) / 1000,
                    kActions[(seed >> 40) % 3]});
  }
  return rows;
}

ReadCounters ProcessReads() {
  ReadCounters counters;
  std::ifstream io("/proc/self/io");
  std::string name;
  int64_t value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") counters.bytes = value;
    if (name == "syscr:") counters.calls = value;
  }
  return counters;
}

int64_t HeapInUse() {
  return static_cast<int64_t>(mallinfo2().uordblks);
}

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench
