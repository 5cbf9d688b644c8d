// bench_analysis: books kept for 30 years, 20 funds of 1e4 transactions
// each (long_books.h).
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

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "analysis/analysed_books.h"
#include "analysis/history_chart.h"
#include "analysis/performance_table.h"
#include "long_books.h"

namespace {

using bench_books::kFunds;
using bench_books::kTransactions;

constexpr double kGoalMilliseconds = 100;

double g_bestMilliseconds = -1;

void TheBooks() {
  bench_books::OpenLongBooks();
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
