#pragma once
// Control identifiers of the realised gains dialog (GAINSDLG) and of the
// choice before the gains are printed (GAINSPRINT), shared by their
// templates and their classes.

enum GainsControl : int {
  kGainsYearList = 1331,    // every year with a sale, the newest first, then "Held today"
  kGainsMethodList = 1332,  // average cost, FIFO
  kGainsRowList = 1333,     // the rows of the year or of the holdings
  kGainsNote = 1334,        // funds whose figures show n/a, and why
  kGainsTaxNote = 1335,     // that the figures are no tax document
  kGainsHeadShade = 1336,   // behind the heads of the columns
  kGainsFirstHead = 1340,   // the heads of the columns: 1340 to 1347
};

inline constexpr int kGainsHeadCount = 8;
