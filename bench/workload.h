#pragma once
// The database workload measured by bench_softc, run alike through our
// library and through SQLite: append N dated records with their date keys,
// walk the date index from the top, find every key, delete half of the
// entries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// One record of the workload: a transaction of the program's layout.
struct Transaction {
  std::string dateText;  // MM/DD/YY
  std::string key;       // YYYYMMDD, as the library keys it
  double dollars;
  double nav;
  double shares;
  const char* action;
};

// N transactions with dates spread over a century, in a scrambled order, so
// that keys repeat (many a day at 1e6) and arrive out of order.
std::vector<Transaction> MakeTransactions(int64_t count);

// Seconds spent in each phase, and what was seen of the process meanwhile.
struct PhaseTimes {
  double append = 0;
  double walk = 0;
  double find = 0;
  double remove = 0;  // half of the entries
  int64_t walked = 0;
  int64_t found = 0;
  // Reads of the full index walk (ours only): read calls and bytes read,
  // against the index pages in the file.
  int64_t walkReadCalls = 0;
  int64_t walkReadBytes = 0;
  int64_t indexPages = 0;
  // Heap bytes in use with the index open, after appending and after the
  // walk, beyond what the process held before opening it (ours only).
  int64_t heapAfterAppend = 0;
  int64_t heapAfterWalk = 0;
};

PhaseTimes RunOurs(const std::vector<Transaction>& rows, const std::filesystem::path& dir);
PhaseTimes RunSqlite(const std::vector<Transaction>& rows, const std::filesystem::path& dir);

// The process's read calls and bytes read so far (/proc/self/io).
struct ReadCounters {
  int64_t calls = 0;
  int64_t bytes = 0;
};
ReadCounters ProcessReads();
// Heap bytes in use (malloc's own count).
int64_t HeapInUse();

double Seconds();  // a steady clock

}  // namespace bench
