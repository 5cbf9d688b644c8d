// bench_gains: books kept for 30 years, 20 funds of 1e4 transactions each
// (long_books.h).
//
//   ReadBooks              the books read through the library, as the
//                          dialog reads them when it opens, timed on its own
//   EveryYearAndHeldToday  what the dialog and the report work out of them,
//                          by each method: every fund's lots matched to its
//                          sales, the rows of every year with a sale and the
//                          holdings today
//
// The goal: EveryYearAndHeldToday under 100 ms by either method.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "analysis/analysed_books.h"
#include "gains/gains_table.h"
#include "gains/portfolio_gains.h"
#include "long_books.h"

namespace {

constexpr double kGoalMilliseconds = 100;
double g_worstBestMilliseconds = -1;  // the slower method's best run

void ReadBooks(benchmark::State& state) {
  bench_books::OpenLongBooks();
  std::size_t transactions = 0;
  for (auto _ : state) {
    const auto books = ReadAnalysedBooks();
    transactions = 0;
    for (const FundHistory& f : books->history.funds) transactions += f.transactions.size();
    benchmark::DoNotOptimize(transactions);
  }
  state.counters["transactions"] = static_cast<double>(transactions);
}

void EveryYearAndHeldToday(benchmark::State& state) {
  bench_books::OpenLongBooks();
  const BasisMethod method = state.range(0) == 0 ? BasisMethod::Average : BasisMethod::Fifo;
  const auto books = ReadAnalysedBooks();
  const int today = TodayNumber();
  double best = -1;
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const PortfolioGains gains = WorkOutGains(*books, method, today);
    const std::vector<int> years = gains.SaleYears();
    rows = 0;
    for (int year : years) rows += SaleRows(gains, year).size();
    const std::vector<HeldRow> held = HeldRows(gains);
    const auto end = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (best < 0 || ms < best) best = ms;
    // Every fund's gains there, in every year of the books.
    if (years.size() < 30 || !held.back().value) {
      state.SkipWithError("a year or a holding is missing");
      return;
    }
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
  if (best >= 0) g_worstBestMilliseconds = std::max(g_worstBestMilliseconds, best);
}

BENCHMARK(ReadBooks)->Unit(benchmark::kMillisecond);
BENCHMARK(EveryYearAndHeldToday)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_worstBestMilliseconds >= 0) {
    std::printf(
        "\ngoal of the realized gains\n  %d funds of %d transactions: every year's rows and the "
        "holdings today in %.1f ms by the slower method (goal < %.0f ms): %s\n",
        bench_books::kFunds, bench_books::kTransactions, g_worstBestMilliseconds, kGoalMilliseconds,
        g_worstBestMilliseconds < kGoalMilliseconds ? "met" : "NOT met");
  }
  return 0;
}
