#pragma once
// The texts and page geometry of the printed reports, apart from drawing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// WIN.INI's "device" entry as the printer lookup splits it: the device name
// runs to the first comma (blanks included); the driver and the port each
// end at the next comma or blank, runs of delimiters skipped.
struct PrinterEntry {
  std::string device;
  std::string driver;
  std::string port;
};
// Empty when any of the three parts is missing.
std::optional<PrinterEntry> SplitDeviceEntry(std::string_view entry);

// Page geometry in device units, shared by both reports.
inline constexpr int kTitleY = 60;
inline constexpr int kColumnHeaderY = 140;
inline constexpr int kFirstRowY = 180;
inline constexpr int kLineStep = 40;
inline constexpr int kBottomMargin = 60;    // a page ends once y passes height less this
inline constexpr int kTotalsReserve = 160;  // room the registry's grand totals need
inline constexpr int kPageColumns = 80;     // the page is taken as 80 characters wide

inline constexpr std::string_view kUnderline =
    "________________________________________________________________________________";

// The fund summary report.
inline constexpr std::string_view kOverviewDocument = "Fund Overviews";
inline constexpr std::string_view kOverviewTitle = "AVAILABLE MUTUAL FUND SUMMARIES";
inline constexpr int kOverviewTitleX = 650;
inline constexpr std::string_view kOverviewColumns =
    "   FUND                   NAV($)                   SHARES            VALUE($)";

// One fund's row from the stored field texts and the computed value text.
std::string OverviewRowText(std::string_view key, std::string_view navText,
                            std::string_view trendText, std::string_view sharesText,
                            std::string_view valueText);

// The registry report.
inline constexpr std::string_view kRegistryDocument = "Transaction Registry";
inline constexpr std::string_view kRegistryTitlePrefix = "Transaction Registry for ";
inline constexpr std::string_view kRegistryColumns =
    "        Date               NAV($)                 SHARES           VALUES($)";

// One transaction's row from its stored field texts.
std::string RegistryRowText(std::string_view dateText, std::string_view actionText,
                            std::string_view navText, std::string_view sharesText,
                            std::string_view dollarsText);
// The same row put at the end of `out`.
void AppendRegistryRow(std::string& out, std::string_view dateText, std::string_view actionText,
                       std::string_view navText, std::string_view sharesText,
                       std::string_view dollarsText);
// The most bytes the row of fields of these sizes takes.
constexpr std::size_t RegistryRowRoom(std::size_t date, std::size_t action, std::size_t nav,
                                      std::size_t shares, std::size_t dollars) {
  return 6 + date + 1 + (action > 0 ? action : 1) + 10 + nav + 10 + shares + 10 + dollars;
}
// The same row written at `at`, which has the room for it; returns its end.
char* PutRegistryRow(char* at, std::string_view dateText, std::string_view actionText,
                     std::string_view navText, std::string_view sharesText,
                     std::string_view dollarsText);

// Where a title starts so that it stands in the middle of the page's 80
// character columns; a title wider than the page starts at 0.
int CentredTitleX(std::string_view title, int pageWidth);
