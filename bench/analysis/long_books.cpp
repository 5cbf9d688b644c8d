#include "long_books.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "analysis/day_numbers.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/clock/clock.h"
#include "platform/softc/softc.h"

namespace bench_books {
namespace {

namespace fs = std::filesystem;

fs::path FreshDirectory() {
  const char* base = std::getenv("TLVX_BENCH_DIR");
  const fs::path parent = base != nullptr ? fs::path(base) : fs::temp_directory_path();
  std::string pattern = (parent / "tlvx-books-XXXXXX").string();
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

}  // namespace

void OpenLongBooks() {
  static Books books;
}

}  // namespace bench_books
