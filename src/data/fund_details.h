#pragma once
// The funds' details: the full name a fund was given (before it was cut to
// the six characters of its file name) and its ticker, one record per fund
// in FUNDINFO.DBF, keyed on the fund's name in FUNDINFO.NTX. A plain table
// and index like the others, so that other tools read it. A fund without a
// record is known by its file name, as funds always were.
//
// The pair is opened for each reading or change and closed again; a change
// belongs to the user operation that changes the master record (a new fund,
// a fund deleted) or to Fund Details.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/file_trouble.h"

inline constexpr const char* kDetailsFile = "FUNDINFO.DBF";
inline constexpr const char* kDetailsIndex = "FUNDINFO.NTX";

// Field widths, in bytes.
inline constexpr int kDetailsNameWidth = 6;
inline constexpr int kDetailsTitleWidth = 60;
inline constexpr int kDetailsTickerWidth = 12;

enum DetailsField : int16_t { kDetailsName = 0, kDetailsTitle = 1, kDetailsTicker = 2 };

struct FundDetails {
  std::string title;   // the full name, as typed; may be empty
  std::string ticker;  // may be empty

  bool operator==(const FundDetails&) const = default;
};

// The fund's name as the details key it: "index5" of "!index5.dbf" (also of
// a path to it).
std::string DetailsNameOf(std::string_view fundFile);

// The text cut to at most `width` bytes, never inside a character, without
// blanks at either end (what a field of that width keeps of it).
std::string FieldText(std::string_view text, std::size_t width);

// The details of one fund; nothing when it has no record, or when the
// details cannot be read (they are never needed to keep the books).
std::optional<FundDetails> ReadFundDetails(std::string_view fundFile);
// Every fund's details by its details name (DetailsNameOf).
std::map<std::string, FundDetails> ReadAllFundDetails();

// Inside a user operation: gives the fund its details (a record added, or
// the one it has changed), making the pair when there is none yet. False
// with the trouble when a file could not be opened or written.
bool StoreFundDetails(std::string_view fundFile, const FundDetails& details, FileTrouble* trouble);
// Inside a user operation: removes the fund's record and its key. A fund
// without a record, or books without the pair, need nothing.
bool RemoveFundDetails(std::string_view fundFile, FileTrouble* trouble);

// How the fund is shown beside its file name: "Vanguard 500 Index (VFIAX)",
// "(VFIAX)" with no name, or "" when the details say nothing more than its
// file name does (no ticker, and a full name that is the fund's name).
std::string DetailsText(std::string_view fundFile, const std::optional<FundDetails>& details);
// The file name followed by that text: "!index5.dbf Vanguard 500 Index".
std::string FundWithDetails(std::string_view fundFile, const std::optional<FundDetails>& details);
