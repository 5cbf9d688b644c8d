#pragma once
// A transaction's entry, as the transaction form and the import take it,
// read whole and checked against what the records can hold before anything
// is stored.

#include <optional>
#include <string>

#include "data/fund_files.h"

struct TransEntryTexts {
  std::string date, type, dollars, nav, shares;
};

struct TransEntry {
  std::string date;
  std::string type;
  double dollars = 0;
  double nav = 0;
  double shares = 0;
};

// The fields of an entry, in form order.
enum class EntryField { kDate, kDollars, kNav, kShares };

// Why an entry is refused, and the field it is about.
struct EntryRefusal {
  EntryField field;
  std::string message;
};

// Reads the texts into entry; the first field, in form order, that cannot
// be stored is refused (a NAV must also be above 0 once rounded to cents),
// its message quoting at most 20 characters of what was typed. Dollars and
// shares come out as their fields keep them; the NAV as typed, which the
// trend flag is compared on.
std::optional<EntryRefusal> ReadTransEntry(const TransEntryTexts& texts, TransEntry& entry);

// The message refusing a value of the named field that the field cannot
// hold, quoting what was typed for it; nullopt when it fits.
std::optional<std::string> CheckFieldValue(const std::string& label, const std::string& typed,
                                           double value, NumericField field);

// The message refusing a fund share balance the master record cannot hold.
std::optional<std::string> CheckShareBalance(double balance);
