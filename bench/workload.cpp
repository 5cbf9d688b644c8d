#include "workload.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <tuple>
#include <utility>

namespace bench {

std::vector<Transaction> MakeTransactions(int64_t count) {
  using namespace std::chrono;
  static const char* const kActions[] = {"Deposit", "Reinvest", "Withdraw"};
  const sys_days first{year{1993} / January / 1};
  std::vector<Transaction> rows;
  rows.reserve(static_cast<size_t>(count));
  uint64_t seed = 0x2545F4914F6CDD1Dull;
  for (int64_t i = 0; i < count; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    const year_month_day date{first + days{static_cast<int>(seed % 20000)}};
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    char dateText[16], key[16];
    std::snprintf(dateText, sizeof dateText, "%02u/%02u/%02d", m, d, y % 100);
    std::snprintf(key, sizeof key, "%04d%02u%02u", y, m, d);
    const double nav = 5 + static_cast<double>((seed >> 24) % 5000) / 100;
    const double dollars = static_cast<double>((seed >> 32) % 100000) / 100;
    rows.push_back(
        Transaction{dateText, key, dollars, nav,
                    static_cast<double>(static_cast<int64_t>(dollars / nav * 1000)) / 1000,
                    kActions[(seed >> 40) % 3]});
  }
  return rows;
}

SystemCalls SystemCallsMade() {
  SystemCalls calls;
  std::ifstream io("/proc/self/io");
  std::string name;
  int64_t value = 0;
  while (io >> name >> value) {
    if (name == "syscr:") calls.reads = value;
    if (name == "syscw:") calls.writes = value;
  }
  return calls;
}

namespace {

// Processor seconds of this process so far: in the program, in the system.
std::pair<double, double> ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

}  // namespace

PhaseTimer::PhaseTimer(Phase* phase, int64_t ops) : phase_(phase), calls_(SystemCallsMade()) {
  phase_->ops = ops;
  std::tie(user_, system_) = ProcessorSeconds();
  start_ = Seconds();
}

PhaseTimer::~PhaseTimer() {
  phase_->seconds = Seconds() - start_;
  const auto [user, system] = ProcessorSeconds();
  phase_->userSeconds = user - user_;
  phase_->systemSeconds = system - system_;
  const SystemCalls now = SystemCallsMade();
  phase_->reads = now.reads - calls_.reads;
  phase_->writes = now.writes - calls_.writes;
}

int64_t HeapInUse() {
  return static_cast<int64_t>(mallinfo2().uordblks);
}

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench
