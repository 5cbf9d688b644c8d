// bench_analysis: books kept for 30 years, 20 funds of 1e4 transactions
// each (a flow nearly every day: deposits, a reinvestment every seventh, a
// withdrawal every 23rd, at a NAV that wanders upwards), written once into a
// fresh folder (TLVX_BENCH_DIR, else the system's temporary folder).
//
//   ReadBooks             the books read through the library, as both
//                         dialogs read them when they open
//   PerformanceAndChart   what the dialogs compute from them when they open:
//                         the performance rows of every fund and the total
//                         since the first transaction, and the chart's series
//                         of the whole portfolio and of one fund
//   EveryPeriod           the rows of all four periods (the printed report)
//
// The goal: PerformanceAndChart under 100 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "analysis/analysed_books.h"
#include "analysis/day_numbers.h"
#include "analysis/history_chart.h"
#include "analysis/performance_table.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/clock/clock.h"
#include "platform/softc/softc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFunds = 20;
constexpr int kTransactions = 10000;
constexpr int kYears = 30;
constexpr double kGoalMilliseconds = 100;

double g_bestMilliseconds = -1;

fs::path FreshDirectory() {
  const char* base = std::getenv("TLVX_BENCH_DIR");
  const fs::path parent = base != nullptr ? fs::path(base) : fs::temp_directory_path();
  std::string pattern = (parent / "tlvx-analysis-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

std::string DateText(int day) {
  const platform::CivilDate d = platform::CivilDateOfDayNumber(day);
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month, d.day, d.year % 100);
  return text;
}

void Put(int16_t table, int16_t field, const void* value) {
  if (SCDDFPUT(table, field, value) < 0) std::abort();
}

// One fund's transactions and NAV history, through the file recipes; its
// master record gets the share balance and the last NAV.
void WriteFund(int fund, int firstDay) {
  const std::string stem = "!F" + std::to_string(fund);
  if (!CreateFundFiles(stem) || AppendMasterRecord(stem + ".dbf") != SC_SUCCESS) std::abort();
  if (!OpenFundPair(stem + ".dbf") || !OpenNavPair(stem)) std::abort();
  std::mt19937 random(static_cast<unsigned>(fund + 1));
  std::normal_distribution<double> move(0.0003, 0.008);
  std::uniform_real_distribution<double> dollars(50, 500);
  double nav = 10 + fund;
  long long held = 0;  // thousandths of a share
  const int span = kYears * platform::kDaysInYear;
  for (int i = 0; i < kTransactions; ++i) {
    const int day = firstDay + static_cast<int>(static_cast<long long>(i) * span / kTransactions);
    nav = std::clamp(std::round(nav * std::exp(move(random)) * 100) / 100, 1.0, 9999.0);
    const char* action = i % 23 == 22 ? "Withdraw" : i % 7 == 6 ? "Reinvest" : "Deposit";
    double amount = std::round(dollars(random) * 100) / 100;
    long long shares = std::llround(amount / nav * 1000);
    if (action[0] == 'W') {
      shares = std::min(shares, held);
      amount = std::round(shares / 1000.0 * nav * 100) / 100;
    }
    held += action[0] == 'W' ? -shares : shares;
    const double shareCount = shares / 1000.0;
    const std::string date = DateText(day);
    Put(FundDbf, kTransDate, date.c_str());
    Put(FundDbf, kTransDollars, &amount);
    Put(FundDbf, kTransNav, &nav);
    Put(FundDbf, kTransShares, &shareCount);
    Put(FundDbf, kTransAction, action);
    if (SCDDRPUT(FundDbf, &FundRecNo, SC_ADD) != SC_SUCCESS) std::abort();
    char key[16] = {};
    SCDCKDATE(key, date.c_str(), 1);
    SCDCKADD(FundNtx, key, FundRecNo);
    if (AppendNavHistory(date, nav) != SC_SUCCESS) std::abort();
  }
  CloseFundPair();
  CloseNavPair();
  const double balance = held / 1000.0;
  if (!FindMasterRecord(stem + ".dbf")) std::abort();
  Put(MasterDbf, kMasterNav, &nav);
  Put(MasterDbf, kMasterShares, &balance);
  if (SCDDRPUT(MasterDbf, &MasterRecNo, SC_UPDATE) != SC_SUCCESS) std::abort();
}

// The books, written once for all the benchmarks, open as the program keeps
// them; today the day after the last transaction.
class Books {
 public:
  Books() : dir_(FreshDirectory()), previous_(fs::current_path()) {
    fs::current_path(dir_);
    SCDINIT(20, 0);
    CreateMasterPair();
    if (!OpenMasterPair()) std::abort();
    const int today = DayOfCivilDate({2026, 12, 22});
    const int first = today - kYears * platform::kDaysInYear;
    for (int f = 0; f < kFunds; ++f) WriteFund(f, first);
    platform::SetTodayOverride(platform::CivilDateOfDayNumber(today));
  }
  ~Books() {
    CloseMasterPair();
    SCDTERM();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_, previous_;
};

Books& TheBooks() {
  static Books books;
  return books;
}

void ReadBooks(benchmark::State& state) {
  TheBooks();
  std::size_t transactions = 0;
  for (auto _ : state) {
    const auto books = ReadAnalysedBooks();
    transactions = 0;
    for (const FundHistory& f : books->history.funds) transactions += f.transactions.size();
    benchmark::DoNotOptimize(transactions);
  }
  state.counters["transactions"] = static_cast<double>(transactions);
}

double Milliseconds(std::chrono::steady_clock::time_point from,
                    std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void PerformanceAndChart(benchmark::State& state) {
  TheBooks();
  const auto books = ReadAnalysedBooks();
  const int today = TodayNumber();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto rows = PerformanceRows(books->funds, Period::SinceFirst, today);
    const auto rowsDone = std::chrono::steady_clock::now();
    const HistoryChart portfolio = PortfolioChart(books->funds);
    const auto portfolioDone = std::chrono::steady_clock::now();
    const HistoryChart fund = FundChart(books->funds.front());
    const auto end = std::chrono::steady_clock::now();
    const double ms = Milliseconds(start, end);
    if (g_bestMilliseconds < 0 || ms < g_bestMilliseconds) g_bestMilliseconds = ms;
    state.counters["rows_ms"] = Milliseconds(start, rowsDone);
    state.counters["portfolio_chart_ms"] = Milliseconds(rowsDone, portfolioDone);
    state.counters["fund_chart_ms"] = Milliseconds(portfolioDone, end);
    // Every figure there: a return for every row, a return for nearly every
    // day (the first days' may lie beyond +1 000 000 % a year).
    const std::size_t days = fund.lines.front().points.size();
    if (!rows.back().figures.moneyWeighted || !rows.back().figures.timeWeighted ||
        days < kTransactions || portfolio.lines.back().points.size() < days * 99 / 100 ||
        fund.lines.back().points.size() < days * 99 / 100) {
      state.SkipWithError("a return is missing");
      return;
    }
    benchmark::DoNotOptimize(rows.data());
  }
}

void EveryPeriod(benchmark::State& state) {
  TheBooks();
  const auto books = ReadAnalysedBooks();
  const int today = TodayNumber();
  for (auto _ : state) {
    for (Period period : kPeriods) {
      const auto rows = PerformanceRows(books->funds, period, today);
      benchmark::DoNotOptimize(rows.data());
    }
  }
}

BENCHMARK(ReadBooks)->Unit(benchmark::kMillisecond);
BENCHMARK(PerformanceAndChart)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(EveryPeriod)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_bestMilliseconds >= 0) {
    std::printf(
        "\ngoal of the returns\n  %d funds of %d transactions: the performance rows and the "
        "chart's series in %.1f ms (goal < %.0f ms): %s\n",
        kFunds, kTransactions, g_bestMilliseconds, kGoalMilliseconds,
        g_bestMilliseconds < kGoalMilliseconds ? "met" : "NOT met");
  }
  return 0;
}
