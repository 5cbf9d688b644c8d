#pragma once
// The field tables of the record layouts, as given to SCDDCREATE, and
// the key definitions of their indexes.

#include <array>

#include "platform/softc/softc.h"

namespace record_layouts {

// name C12, nav N7.2, shares N13.3, up_or_down C1: record length 34.
inline constexpr std::array<SCDDFIELD, 4> kMaster{{
    {"name", 'c', 12, 0},
    {"nav", 'n', 7, 2},
    {"shares", 'n', 13, 3},
    {"up_or_down", 'c', 1, 0},
}};

// date D8, trans N10.2, nav N7.2, shares N13.3, action C12: record length 51.
inline constexpr std::array<SCDDFIELD, 5> kTransaction{{
    {"date", 'd', 8, 0},
    {"trans", 'n', 10, 2},
    {"nav", 'n', 7, 2},
    {"shares", 'n', 13, 3},
    {"action", 'c', 12, 0},
}};

// date D8, nav N7.2: record length 16.
inline constexpr std::array<SCDDFIELD, 2> kNavHistory{{
    {"date", 'd', 8, 0},
    {"nav", 'n', 7, 2},
}};

// name C6, title C60, ticker C12: record length 79. The name is the fund's
// name of its file name ("abc" of "!abc.dbf").
inline constexpr std::array<SCDDFIELD, 3> kFundDetails{{
    {"name", 'c', 6, 0},
    {"title", 'c', 60, 0},
    {"ticker", 'c', 12, 0},
}};

inline constexpr int16_t kPlainTable = 6;  // a dBASE III table without memo fields

inline constexpr int16_t kMasterKeyType = 67;  // 'C'
inline constexpr const char* kMasterKeyExpression = "name";
inline constexpr int16_t kMasterKeyLength = 12;
inline constexpr const char* kDetailsKeyExpression = "name";
inline constexpr int16_t kDetailsKeyLength = 6;

// The date keys are YYYYMMDD, which is what DTOS gives. Other xBase tools
// evaluate the recorded expression when they append, pack or reindex; a
// recorded DTOC would have them write month-first keys out of date order.
inline constexpr int16_t kDateKeyType = 99;  // 'c'
inline constexpr const char* kDateKeyExpression = "dtos(date)";
inline constexpr int16_t kDateKeyLength = 8;

}  // namespace record_layouts
