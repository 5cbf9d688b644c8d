#include "gains/gains_table.h"

#include "analysis/exact_sums.h"
#include "gains/cent_shares.h"
#include "platform/clock/calendar.h"

namespace {

// The days of a year, by their numbers: each sale is told to its year by a
// comparison, not a date made of its day, for every year of a long book.
class YearOfDays {
 public:
  explicit YearOfDays(int year) : year_(year) {
    const auto first = platform::DayNumberOf({year, 1, 1});
    const auto next = platform::DayNumberOf({year + 1, 1, 1});
    if (first && next) {
      first_ = *first;
      next_ = *next;
      numbered_ = true;
    }
  }
  bool Holds(int day) const {
    return numbered_ ? day >= first_ && day < next_ : YearOfDay(day) == year_;
  }

 private:
  int year_;
  int first_ = 0, next_ = 0;
  bool numbered_ = false;
};

struct Sums {
  std::int64_t shares = 0, proceeds = 0, basis = 0;
  void Add(const SalePart& p) {
    shares += p.shares;
    proceeds += p.proceeds;
    basis += p.basis;
  }
  void Add(const Sums& s) {
    shares += s.shares;
    proceeds += s.proceeds;
    basis += s.basis;
  }
};

SaleRow TotalRow(SaleRow::Kind kind, const std::string& fund, std::optional<Term> term,
                 const std::optional<Sums>& sums) {
  SaleRow row;
  row.kind = kind;
  row.fund = fund;
  row.term = term;
  if (!sums) return row;
  if (kind == SaleRow::kFundTotal) row.shares = sums->shares;
  row.proceeds = sums->proceeds;
  row.basis = sums->basis;
  row.gain = sums->proceeds - sums->basis;
  return row;
}

// Short, long and all, each of the sums given, or n/a.
void AddTotals(std::vector<SaleRow>& rows, SaleRow::Kind kind, const std::string& fund,
               const std::optional<Sums>& shortSums, const std::optional<Sums>& longSums) {
  std::optional<Sums> all;
  if (shortSums && longSums) {
    all = *shortSums;
    all->Add(*longSums);
  }
  rows.push_back(TotalRow(kind, fund, Term::Short, shortSums));
  rows.push_back(TotalRow(kind, fund, Term::Long, longSums));
  rows.push_back(TotalRow(kind, fund, std::nullopt, all));
}

}  // namespace

std::vector<SaleRow> SaleRows(const PortfolioGains& gains, int soldIn) {
  const YearOfDays year(soldIn);
  std::vector<SaleRow> rows;
  Sums portfolioShort, portfolioLong;
  bool available = true;
  for (const FundGains& f : gains.funds) {
    if (!f.available()) {
      SaleRow row;
      row.kind = SaleRow::kNotAvailable;
      row.fund = f.name();
      rows.push_back(row);
      available = false;
      continue;
    }
    Sums shortSums, longSums;
    bool sold = false;
    for (const SalePart& p : f.lots.parts) {
      if (!year.Holds(p.sold)) continue;
      sold = true;
      rows.push_back({SaleRow::kPart, f.name(), p.acquired, p.sold, p.shares, p.proceeds, p.basis,
                      p.Gain(), p.term});
      (p.term == Term::Long ? longSums : shortSums).Add(p);
    }
    if (!sold) continue;
    AddTotals(rows, SaleRow::kFundTotal, f.name(), shortSums, longSums);
    portfolioShort.Add(shortSums);
    portfolioLong.Add(longSums);
  }
  if (available) {
    AddTotals(rows, SaleRow::kPortfolioTotal, kPortfolioRowName, portfolioShort, portfolioLong);
  } else {
    AddTotals(rows, SaleRow::kPortfolioTotal, kPortfolioRowName, std::nullopt, std::nullopt);
  }
  return rows;
}

std::vector<HeldRow> HeldRows(const PortfolioGains& gains) {
  std::vector<HeldRow> rows;
  HeldRow total{kPortfolioRowName, std::nullopt, 0, 0, 0, 0};
  bool available = true;
  for (const FundGains& f : gains.funds) {
    HeldRow row{f.name(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    if (!f.available() || !f.heldValue) {
      rows.push_back(row);
      available = false;
      continue;
    }
    // The lots held more than a year, then the others; the value today
    // shared between them in proportion to their shares.
    std::int64_t shares[2] = {0, 0}, basis[2] = {0, 0};  // long, short
    for (const HeldLot& lot : f.lots.held) {
      const int k = TermOf(lot.acquired, gains.today) == Term::Long ? 0 : 1;
      shares[k] += lot.shares;
      basis[k] += lot.basis;
    }
    const std::int64_t value = Cents(*f.heldValue);
    const std::vector<std::int64_t> values = shares[0] + shares[1] > 0
                                                 ? ShareOut(value, {shares[0], shares[1]})
                                                 : std::vector<std::int64_t>{0, value};
    row.shares = shares[0] + shares[1];
    row.basis = basis[0] + basis[1];
    row.value = value;
    row.longGain = values[0] - basis[0];
    row.shortGain = values[1] - basis[1];
    *total.basis += *row.basis;
    *total.value += value;
    *total.shortGain += *row.shortGain;
    *total.longGain += *row.longGain;
    rows.push_back(row);
  }
  if (!available)
    total = {kPortfolioRowName, std::nullopt, std::nullopt,
             std::nullopt,      std::nullopt, std::nullopt};
  rows.push_back(total);
  return rows;
}
