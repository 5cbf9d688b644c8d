#pragma once
// The books as CSV files in a new or empty folder: funds.csv (the fund
// summary, with each fund's full name and ticker), and for each fund NAME
// its registry (NAME-registry.csv) and its NAV history (NAME-navs.csv).
// RFC 4180 text, UTF-8, ISO dates, numbers as the records keep them with a
// decimal point, a header row each. Imported again into a fund of the same
// name, the registry and the NAV history give the same books, and the
// summary beside them gives the fund its full name and ticker again. For
// every year with a sale, gains-YYYY.csv: the year's realized gains as tlvx
// --gains writes them, by WIN.INI's basis method.
//
// Nothing is written over: a folder that holds anything is refused, and the
// files are the export's own names only. An export that cannot be finished
// takes back what it wrote.

#include <string>

struct ExportOutcome {
  bool done = false;
  std::string message;  // what the user is told, either way
};

// folder: absolute, or relative to the books folder.
ExportOutcome ExportBooks(const std::string& folder);
