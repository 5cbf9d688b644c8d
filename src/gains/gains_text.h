#pragma once
// The gains as text: the rows of the dialog and of the printed report (the
// same texts, in the fixed-pitch font, within the page's 80 columns) and the
// rows of the CSV files.

#include <string>
#include <vector>

#include "analysis/performance_text.h"
#include "gains/gains_table.h"

// What stands under the figures, in the dialog and on paper.
inline constexpr const char* kNotATaxDocument =
    "These figures help with a tax return; they are not a tax document.";

// A year's columns: fund, acquired, sold, shares, proceeds, basis, gain,
// term. Held today's: fund, shares, basis, value, short-term gain and
// long-term gain, each ending where one of a year's columns ends.
const std::vector<TextColumn>& SaleColumns();
const std::vector<TextColumn>& HeldColumns();
std::string SaleRowText(const SaleRow& row);
std::string HeldRowText(const HeldRow& row);

// The heads over a year's columns, and held today's heads over the same
// places (one per column of a year, "" where held today has none): the
// dialog keeps a head text for each column of a year.
std::vector<std::string> SaleHeads();
std::vector<std::string> HeldHeadsOverSaleColumns();

// "short", "long"; "all" for the totals of all parts.
const char* TermText(std::optional<Term> term);

// The CSV file of a year: its header, Fund,Acquired,Sold,Shares,Proceeds,
// Basis,Gain,Term, then a row per part (ISO dates; VARIOUS for shares
// acquired on several days); a fund whose gains show n/a has a row with n/a
// in every column after its name. No totals: they are the sums of the rows.
std::vector<std::vector<std::string>> SaleCsvRows(const std::vector<SaleRow>& rows);
