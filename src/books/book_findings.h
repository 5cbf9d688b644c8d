#pragma once
// What Check Books finds in the books, and how Repair puts each thing right.

#include <cstdint>
#include <string>
#include <vector>

// What Repair does for a finding; kNone when it cannot put it right.
struct RepairStep {
  enum Kind { kNone, kRecount, kRebuildIndex, kSetBalance, kSetJournalAside } kind = kNone;
  std::string table;       // kRecount: the table; kRebuildIndex: the table it is built from
  std::string expression;  // kRebuildIndex: its key expression
  int16_t keyType = 0;     // kRebuildIndex
  int16_t keyLength = 0;   // kRebuildIndex
  int32_t record = 0;      // kSetBalance: the master record
  double shares = 0;       // kSetBalance: the balance the fund's rows give
};

struct BookFinding {
  std::string file;  // the file of the books it is about (the one Repair changes)
  std::string what;  // what is wrong, in the user's words
  RepairStep repair;

  bool repairable() const { return repair.kind != RepairStep::kNone; }
  std::string Line() const { return file + ": " + what; }
};

struct BookCheck {
  std::vector<BookFinding> findings;
  long records = 0;  // records read

  bool clean() const { return findings.empty(); }
  bool repairable() const;
};
