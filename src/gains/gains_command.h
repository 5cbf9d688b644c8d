#pragma once
// The realised gains without a window: tlvx --gains YEAR [--method
// average|fifo] writes the year's rows as CSV on standard output, and File,
// Export writes a CSV file of them for every year with a sale.

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysed_books.h"
#include "gains/basis_method.h"

// tlvx --gains: the rows of the year by the method (WIN.INI's when none is
// given). What stands under the figures in the dialog goes to the user as a
// message box does (on standard error). The exit status: 0 when every fund's
// gains were written, 1 when a fund's show n/a or the rows could not be
// written.
int GainsFromCommandLine(int year, std::optional<BasisMethod> method);

// gains-YYYY.csv for every year with a sale, by WIN.INI's method, of the
// books read as the dialog reads them (ReadAnalysedBooks).
struct GainsCsvFile {
  std::string name;
  std::vector<std::vector<std::string>> rows;
};
struct GainsExport {
  BasisMethod method = BasisMethod::Average;
  std::vector<GainsCsvFile> files;  // the oldest year first
};
GainsExport GainsForExport(const AnalysedBooks& books);
