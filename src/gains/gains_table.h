#pragma once
// The rows the gains are shown in, the same in the dialog, the report and
// the CSV files.
//
// A year: for each fund that sold shares in it, a row per part of each sale
// (in the order of the days), then the fund's totals of the short-term
// parts, the long-term parts and all of them; a fund whose gains cannot be
// worked out has one row of n/a. Then the portfolio's totals, n/a when a
// fund's are.
//
// Held today: for every fund, the shares it holds, their basis, their value
// today, and the gain not yet realised on the short-term and on the
// long-term shares; then the portfolio's total.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gains/portfolio_gains.h"

struct SaleRow {
  enum Kind { kPart, kFundTotal, kPortfolioTotal, kNotAvailable };
  Kind kind = kPart;
  std::string fund;  // its file name; "Total" for the portfolio
  // kPart: the day of acquisition (nothing: several days) and of the sale.
  std::optional<int> acquired;
  int sold = 0;
  // Nothing where the figure is n/a, or has no meaning (the shares of the
  // portfolio's totals, which add up shares of different funds).
  std::optional<std::int64_t> shares, proceeds, basis, gain;
  // kPart: its term; the totals: of which parts (nothing: all of them).
  std::optional<Term> term;
};

struct HeldRow {
  std::string fund;  // "Total" for the portfolio
  // Nothing where the figure is n/a (and for the portfolio's shares).
  std::optional<std::int64_t> shares, basis, value, shortGain, longGain;
};

inline constexpr const char* kPortfolioRowName = "Total";

std::vector<SaleRow> SaleRows(const PortfolioGains& gains, int year);
std::vector<HeldRow> HeldRows(const PortfolioGains& gains);
