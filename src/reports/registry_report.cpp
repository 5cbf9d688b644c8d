#include "reports/registry_report.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/field_values.h"
#include "data/formatting.h"
#include "data/fund_choice.h"
#include "data/fund_details.h"
#include "data/fund_files.h"
#include "data/fund_totals.h"
#include "data/globals.h"
#include "data/holding_value.h"
#include "data/number_text.h"
#include "data/record_layouts.h"
#include "platform/bwcc/bwcc.h"
#include "platform/softc/softc.h"
#include "reports/print_job.h"
#include "reports/printer.h"
#include "reports/report_layout.h"

namespace {

struct Page {
  int width;
  int height;
};

// Worded as the registry window words the same refusals.
void ShowRefusal(HWND owner, const std::string& text) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), "ERROR:  INVALID FILE NAME", MB_ICONEXCLAMATION);
}

// Title centred on the 80 columns, under it the fund's full name and ticker
// (`details`) when its details say more than its file name, the column
// header and its underline.
int DrawRegistryHeader(HDC printer, const Page& page, const std::string& details) {
  const std::string title = std::string(kRegistryTitlePrefix) + CurrentFundFile;
  DrawLine(printer, CentredTitleX(title, page.width), kTitleY, title);
  if (!details.empty()) {
    DrawLine(printer, CentredTitleX(details, page.width), kTitleY + kLineStep, details);
  }
  DrawLine(printer, 1, kColumnHeaderY, kRegistryColumns);
  DrawLine(printer, 1, kColumnHeaderY, kUnderline);
  return kFirstRowY;
}

// A stored number's text read as strtod reads it; a plain decimal, as the
// library stores numbers, is read without strtod's locale and its checks.
double StoredValue(const char* text) {
  const char* begin = text;
  while (*begin == ' ') ++begin;
  const char* end = begin + std::strlen(begin);
  double value = 0;
  const auto read = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (read.ec == std::errc() && read.ptr != begin) {
    const char* rest = read.ptr;
    while (*rest == ' ') ++rest;
    if (rest == end) return value;
  }
  return std::strtod(text, nullptr);
}

// The same for a field's stored characters (`width` of them, as SCDDFGETS
// gives them), the library's reading taken where it is the same: a plain
// decimal, or blanks, without a sign of '+' (which the library reads
// before a '-' too); anything else is read as above.
double StoredFieldValue(const char* text, int width) {
  const char* first = text;
  while (*first == ' ') ++first;
  double value = 0;
  if (*first != '+' && SCDDFNUMBER(text, static_cast<int16_t>(width), &value) == SC_SUCCESS)
    return value;
  return StoredValue(text);
}

// A row of the report as the walk reads it: its fields' texts, each
// zero-terminated, put together into the printed row only as it is printed,
// so that a report of a hundred thousand rows holds no row texts. Sized by
// the fund's checked layout: a field's characters and the terminator.
struct ReportRow {
  char date[record_layouts::kTransaction[kTransDate].length + 1];
  char dollars[record_layouts::kTransaction[kTransDollars].length + 1];
  char nav[record_layouts::kTransaction[kTransNav].length + 1];
  char shares[record_layouts::kTransaction[kTransShares].length + 1];
  char action[record_layouts::kTransaction[kTransAction].length + 1];
};
// The rows in pieces of a thousand (some 55 KiB): no large allocation,
// nothing copied as the rows come in, and one allocation a thousand rows.
class ReportRows {
 public:
  // A new row at the end, its fields empty.
  ReportRow& Add() {
    if (pieces_.empty() || lastUsed_ == kPieceRows) {
      pieces_.push_back(std::make_unique_for_overwrite<ReportRow[]>(kPieceRows));
      lastUsed_ = 0;
    }
    ReportRow& row = pieces_.back()[lastUsed_++];
    row = ReportRow{};
    return row;
  }
  bool empty() const { return pieces_.empty(); }
  // Each row in the order added.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (size_t piece = 0; piece < pieces_.size(); ++piece) {
      const size_t used = piece + 1 == pieces_.size() ? lastUsed_ : kPieceRows;
      for (size_t i = 0; i < used; ++i) visit(pieces_[piece][i]);
    }
  }

 private:
  static constexpr size_t kPieceRows = 1024;
  std::vector<std::unique_ptr<ReportRow[]>> pieces_;
  size_t lastUsed_ = 0;  // rows of the last piece
};

// The row of the current transaction (the walk has just read its record);
// its shares and dollars go into the report's own sums by the purchase rule
// of the registry window, so that paper and screen count the same books
// alike.
void AddCurrentTransactionRow(FundTotals* sums, ReportRows* rows) {
  ReportRow& row = rows->Add();
  SCDDFGET(FundDbf, kTransDate, row.date);
  SCDDFGETS(FundDbf, kTransDollars, row.dollars);
  SCDDFGETS(FundDbf, kTransNav, row.nav);
  SCDDFGETS(FundDbf, kTransShares, row.shares);
  SCDDFGET(FundDbf, kTransAction, row.action);
  // Amounts stored as the library stores them are summed from their
  // digits; others by the value read from them.
  std::int64_t cents = 0, thousandths = 0;
  if (PlainStoredUnits(row.dollars, kDollarsField.width, kDollarsField.decimals, &cents) &&
      PlainStoredUnits(row.shares, kSharesField.width, kSharesField.decimals, &thousandths)) {
    sums->AddUnits(row.action, cents, thousandths);
  } else {
    sums->Add(row.action, StoredFieldValue(row.dollars, kDollarsField.width),
              StoredFieldValue(row.shares, kSharesField.width));
  }
}

// The printed row's room, for fields of the arrays' sizes.
constexpr std::size_t kRowRoom =
    RegistryRowRoom(sizeof(ReportRow::date), sizeof(ReportRow::action), sizeof(ReportRow::nav),
                    sizeof(ReportRow::shares), sizeof(ReportRow::dollars));

// The printed row, into `text`; its length.
std::size_t PutRowText(const ReportRow& row, char (&text)[kRowRoom]) {
  const char* end = PutRegistryRow(text, row.date, row.action, row.nav, row.shares, row.dollars);
  return static_cast<std::size_t>(end - text);
}

std::string NumberText(double value, bool threeDecimals) {
  return ShownNumber(value, 10, threeDecimals ? 3 : 2);
}

// The closing underline and the grand totals, on a new page without header
// when the reserve for them is not left on this one.
void DrawGrandTotals(HDC printer, const Page& page, int y, int32_t masterRecord) {
  DrawLine(printer, 1, y, kUnderline);
  y += kLineStep;
  if (y > page.height - kTotalsReserve) {
    NextPage(printer);
    y = kTitleY;
  }
  MasterRecNo = masterRecord;
  SCDDRGET(MasterDbf, MasterRecNo);
  double nav = 0;
  SCDDFGET(MasterDbf, kMasterNav, &nav);
  DollarsInFund = nav * TotalShares;

  const int half = page.width / 2;
  DrawLine(printer, 1, y, "Grand Totals:");
  y += kLineStep;
  DrawLine(printer, 1, y, "Current NAV($):  " + NumberText(nav, false));
  DrawLine(printer, half, y, "Current Shares:  " + NumberText(TotalShares, true));
  y += kLineStep;
  DrawLine(printer, 1, y, "Total Purchases($):  " + NumberText(TotalPurchases, false));
  DrawLine(printer, half, y, "Current Value($):  " + HoldingValueText(nav, TotalShares));
}

// Every active transaction's row in index order, with the report's sums in
// TotalShares and TotalPurchases; false when the index is damaged.
bool CollectTransactionRows(ReportRows* rows) {
  FundTotals sums;
  const bool sound = WalkIndexInline(FundDbf, FundNtx, FundRecNo,
                                     [&](const char*) { AddCurrentTransactionRow(&sums, rows); });
  TotalShares = sums.shares();
  TotalPurchases = sums.purchases();
  return sound;
}

// The rows, then the totals; nothing on an empty registry.
void PrintTransactions(HDC printer, const Page& page, const ReportRows& rows,
                       int32_t masterRecord) {
  if (rows.empty()) return;
  // The fund's details, read once for the heads of every page.
  const std::string details = DetailsText(CurrentFundFile, ReadFundDetails(CurrentFundFile));
  int y = DrawRegistryHeader(printer, page, details);
  char text[kRowRoom];
  rows.ForEach([&](const ReportRow& row) {
    DrawLine(printer, 1, y, std::string_view(text, PutRowText(row, text)));
    y += kLineStep;
    if (y > page.height - kBottomMargin) {
      NextPage(printer);
      y = DrawRegistryHeader(printer, page, details);
    }
  });
  DrawGrandTotals(printer, page, y, masterRecord);
}

void PrintOnDefaultPrinter(TWindowsObject* mainWindow, const ReportRows& rows,
                           int32_t masterRecord) {
  HDC printer = OpenReportPrinter(mainWindow, kRegistryDocument);
  if (printer == nullptr) return;
  HWND owner = mainWindow->HWindow;
  const Page page{GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
  if (StartPrintJob(owner, printer, kRegistryDocument)) {
    PrintTransactions(printer, page, rows, masterRecord);
    EndPrintJob(owner, printer);
  }
  DeleteDC(printer);
}

}  // namespace

void PrintFundRegistry(TWindowsObject* mainWindow) {
  if (!ChooseFundFile(mainWindow)) return;
  HWND owner = mainWindow->HWindow;
  const std::string fileName = FileNameOf(CurrentFundFile);
  // A fund whose files do not open, or that has no master record, would
  // print figures of nothing or of another fund: say so and print nothing.
  FileTrouble trouble;
  if (!OpenFundPair(CurrentFundFile, &trouble)) {
    if (trouble.kind != FileTrouble::kUnavailable) {
      ShowFileTrouble(owner, trouble);
    } else {
      ShowRefusal(owner, "Unable to open the files of fund " + CurrentFundFile + ".");
    }
    return;
  }
  if (!FindMasterRecord(fileName)) {
    CloseFundPair();
    ShowRefusal(owner, "No master record carries the fund " + fileName + ".");
    return;
  }
  const int32_t masterRecord = MasterRecNo;
  ReportRows rows;
  if (!CollectTransactionRows(&rows)) {
    CloseFundPair();
    ShowFileTrouble(owner, DamagedFile(FileNameOf(StemOf(CurrentFundFile) + ".ntx")));
    return;
  }
  PrintOnDefaultPrinter(mainWindow, rows, masterRecord);
  CloseFundPair();
}
