#pragma once
// The database workload measured by bench_softc, run alike through our
// library and through SQLite: append N transactions of a fund's layout with
// their date keys (no sync per append), close and reopen, walk the date
// index reading each record's fields, find every key, then delete half of
// the records with their keys and the other half by their flag only.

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

// N transactions dated 1993-01-01 plus 0..19999 days from a fixed
// pseudo-random sequence: keys arrive out of order and repeat (about fifty
// a day at 1e6).
std::vector<Transaction> MakeTransactions(int64_t count);

// The process's read and write system calls so far (/proc/self/io).
struct SystemCalls {
  int64_t reads = 0;
  int64_t writes = 0;
};
SystemCalls SystemCallsMade();

// One phase of the workload: its seconds, its operations, the system calls
// made meanwhile and the processor time spent in the program and in the
// system.
struct Phase {
  double seconds = 0;
  int64_t ops = 0;
  int64_t reads = 0;
  int64_t writes = 0;
  double userSeconds = 0;
  double systemSeconds = 0;

  double MicrosPerOp() const { return ops > 0 ? seconds / static_cast<double>(ops) * 1e6 : 0; }
};

// Times a phase of `ops` operations.
class PhaseTimer {
 public:
  PhaseTimer(Phase* phase, int64_t ops);
  ~PhaseTimer();
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  Phase* phase_;
  SystemCalls calls_;
  double user_;
  double system_;
  double start_;
};

struct WorkloadTimes {
  Phase append;
  Phase walk;  // one step: the next key, its record and the record's fields
  Phase seek;
  Phase removeWithKey;  // the deletion flag and the key (the program's deletion)
  Phase removeFlagOnly;
  int64_t walked = 0;
  int64_t found = 0;
  // Heap bytes held by the open table and index after the walk and the
  // seeks, beyond what the process held before opening them (ours only).
  int64_t heapHeld = 0;
};

WorkloadTimes RunOurs(const std::vector<Transaction>& rows, const std::filesystem::path& dir);
WorkloadTimes RunSqlite(const std::vector<Transaction>& rows, const std::filesystem::path& dir);

// The registry of a fund of N transactions opened by the program through the
// script presenter, against the raw walk of the same files.
struct RegistryTimes {
  Phase rawWalk;  // index walk, record read and field reads, as the registry does them
  Phase open;     // the registry's rows: opening it on N rows less opening it on none
};
RegistryTimes RunRegistry(const std::vector<Transaction>& rows, const std::filesystem::path& dir);

// Appends the rows to an open table and index of the transaction layout.
void AppendTransactions(const std::vector<Transaction>& rows, int16_t table, int16_t index,
                        std::vector<int32_t>* records);

// Walks an open index from the top, reading each record and its five
// fields; the records visited.
int64_t WalkReadingFields(int16_t table, int16_t index);

// Heap bytes in use (malloc's own count).
int64_t HeapInUse();

double Seconds();  // a steady clock

}  // namespace bench
