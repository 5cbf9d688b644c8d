#pragma once
// The texts of the gains' amounts and dates, the same in the dialog, on
// paper and in CSV files: cents and thousandths written out exactly.

#include <cstdint>
#include <string>

// "1234.56", "-0.05", "0.00".
std::string CentsText(std::int64_t cents);
// "12.345", "0.000".
std::string ThousandthsText(std::int64_t thousandths);
// MM/DD/YY, as the program shows dates; YYYY-MM-DD, as CSV files write them.
std::string ShortDateText(int day);
std::string IsoDateText(int day);
