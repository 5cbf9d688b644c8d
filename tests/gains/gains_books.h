#pragma once
// Books for the gains' flows: two funds kept since 2024, with a sale in
// 2025 and sales in 2026 (today is the suite's, 12/22/26).
//
// !abc.dbf  01/05/24 Deposit  1000.00 at 10.00, 100.000 shares
//           06/03/24 Deposit  1200.00 at 12.00, 100.000
//           12/22/24 Reinvest   50.00 at 12.50,   4.000
//           03/01/25 Withdraw 1430.00 at 13.00, 110.000
//           08/15/26 Withdraw  700.00 at 14.00,  50.000   (44.000 held, NAV 15.00)
// !bonds.dbf 02/01/26 Deposit  500.00 at 5.00, 100.000
//            11/30/26 Withdraw 260.00 at 5.20,  50.000    (50.000 held, NAV 5.25)

#include <string>

#include "analysis/analysis_books.h"

namespace gains_test {

// abcBalance: the master record's share balance of !abc.dbf, for books
// that add transactions of their own.
void TwoFundBooks(analysis_test::AnalysisBooks& books, double abcBalance = 44);

// "expect row 1333 N "TEXT"" for each row from the first.
std::string ExpectRows(const std::vector<std::string>& rows);

}  // namespace gains_test

namespace gains_test {

// The rows of the two funds' books (TwoFundBooks).
inline const std::vector<std::string> kAverage2026 = {
    "!abc.dbf     06/03/24 08/15/26     50.000     700.00     551.47     148.53  long",
    "!abc.dbf        Total               0.000       0.00       0.00       0.00 short",
    "!abc.dbf        Total              50.000     700.00     551.47     148.53  long",
    "!abc.dbf        Total              50.000     700.00     551.47     148.53   all",
    "!bonds.dbf   02/01/26 11/30/26     50.000     260.00     250.00      10.00 short",
    "!bonds.dbf      Total              50.000     260.00     250.00      10.00 short",
    "!bonds.dbf      Total               0.000       0.00       0.00       0.00  long",
    "!bonds.dbf      Total              50.000     260.00     250.00      10.00   all",
    "Total                                         260.00     250.00      10.00 short",
    "Total                                         700.00     551.47     148.53  long",
    "Total                                         960.00     801.47     158.53   all",
};
// The first 100 shares came on 01/05/24 for 1000.00, 10 of the next 100 for
// 120.00; the sale's 1430.00 shared 100 : 10.
inline const std::vector<std::string> kFifo2025 = {
    "!abc.dbf     01/05/24 03/01/25    100.000    1300.00    1000.00     300.00  long",
    "!abc.dbf     06/03/24 03/01/25     10.000     130.00     120.00      10.00 short",
    "!abc.dbf        Total              10.000     130.00     120.00      10.00 short",
    "!abc.dbf        Total             100.000    1300.00    1000.00     300.00  long",
    "!abc.dbf        Total             110.000    1430.00    1120.00     310.00   all",
    "Total                                         130.00     120.00      10.00 short",
    "Total                                        1300.00    1000.00     300.00  long",
    "Total                                        1430.00    1120.00     310.00   all",
};
// Held today: 40 shares of 06/03/24 (480.00) and 4 of 12/22/24 (50.00), all
// held more than a year, at 15.00; 50 of bonds' 02/01/26 (250.00) at 5.25.
inline const std::vector<std::string> kFifoHeld = {
    "!abc.dbf                44.000     530.00     660.00       0.00     130.00",
    "!bonds.dbf              50.000     250.00     262.50      12.50       0.00",
    "Total                              780.00     922.50      12.50     130.00",
};
// By average cost abc keeps 2250.00 - 1213.24 - 551.47 of its basis.
inline const std::vector<std::string> kAverageHeld = {
    "!abc.dbf                44.000     485.29     660.00       0.00     174.71",
    "!bonds.dbf              50.000     250.00     262.50      12.50       0.00",
    "Total                              735.29     922.50      12.50     174.71",
};

}  // namespace gains_test
