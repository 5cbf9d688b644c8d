#pragma once
// The controls of the import dialog (template IMPORT) and the choices its
// combo boxes offer.

enum ImportControl : int {
  kImportPreview = 801,    // the first rows as read
  kImportKind = 802,       // NAV history or transactions
  kImportSeparator = 803,  // comma, semicolon, tab
  kImportDates = 804,      // date format
  kImportDecimal = 805,    // decimal point or comma
  kImportThousands = 806,  // thousands separator
  kImportHeader = 807,     // header row or none
  kImportDateColumn = 811,
  kImportNavColumn = 812,
  kImportTypeColumn = 813,
  kImportDollarsColumn = 814,
  kImportSharesColumn = 815,
  kImportTypeList = 816,  // each text of the type column, its count and what it becomes
  kImportTypeAs = 817,    // what the chosen text becomes
  kImportStatus = 820,    // what was read, and the progress of a large import
  kImportOptionsShade = 830,
  kImportColumnsShade = 831,
};

inline constexpr const char* kKindNavHistory = "NAV history";
inline constexpr const char* kKindTransactions = "Transactions";
inline constexpr const char* kSeparatorNames[] = {"Comma", "Semicolon", "Tab"};
inline constexpr char kSeparators[] = {',', ';', '\t'};
inline constexpr const char* kHeaderYes = "Yes";
inline constexpr const char* kHeaderNo = "No";
// A column choice for what the file does not hold.
inline constexpr const char* kComputedColumn = "(computed)";
inline constexpr const char* kUnusedColumn = "(not used)";
// No column of types: a row's units coming in buy, going out sell.
inline constexpr const char* kSignedTypes = "(by the signs)";
