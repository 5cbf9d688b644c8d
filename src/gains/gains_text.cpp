#include "gains/gains_text.h"

#include "gains/gains_numbers.h"

namespace {

constexpr const char* kNotAvailable = "n/a";
constexpr const char* kVarious = "VARIOUS";
constexpr const char* kTotalLabel = "Total";

std::string Cents(const std::optional<std::int64_t>& cents) {
  return cents ? CentsText(*cents) : kNotAvailable;
}

std::string Shares(const std::optional<std::int64_t>& thousandths) {
  return thousandths ? ThousandthsText(*thousandths) : kNotAvailable;
}

std::string AcquiredText(const SaleRow& row, std::string (*date)(int)) {
  return row.acquired ? date(*row.acquired) : kVarious;
}

}  // namespace

const std::vector<TextColumn>& SaleColumns() {
  static const std::vector<TextColumn> columns = {
      {"Fund", 12},     {"Acquired", 8}, {"Sold", 8},  {"Shares", 10},
      {"Proceeds", 10}, {"Basis", 10},   {"Gain", 10}, {"Term", 5},
  };
  return columns;
}

const std::vector<TextColumn>& HeldColumns() {
  static const std::vector<TextColumn> columns = {
      {"Fund", 12},  {"Shares", 17},     {"Basis", 10},
      {"Value", 10}, {"Short gain", 10}, {"Long gain", 10},
  };
  return columns;
}

std::vector<std::string> SaleHeads() {
  std::vector<std::string> heads;
  for (const TextColumn& c : SaleColumns()) heads.emplace_back(c.head);
  return heads;
}

std::vector<std::string> HeldHeadsOverSaleColumns() {
  // Each of held today's columns ends where a year's column ends; its head
  // goes over that column.
  std::vector<std::string> heads;
  const std::vector<TextColumn>& sale = SaleColumns();
  const std::vector<TextColumn>& held = HeldColumns();
  int saleEnd = -1, heldEnd = -1;
  std::size_t h = 0;
  for (const TextColumn& c : sale) {
    saleEnd += c.width + 1;
    while (h < held.size() && heldEnd + held[h].width + 1 < saleEnd) heldEnd += held[h++].width + 1;
    if (h < held.size() && heldEnd + held[h].width + 1 == saleEnd) {
      heads.emplace_back(held[h].head);
      heldEnd += held[h++].width + 1;
    } else {
      heads.emplace_back();
    }
  }
  return heads;
}

const char* TermText(std::optional<Term> term) {
  if (!term) return "all";
  return *term == Term::Long ? "long" : "short";
}

std::string SaleRowText(const SaleRow& row) {
  switch (row.kind) {
    case SaleRow::kPart:
      return ColumnsText(
          SaleColumns(),
          {row.fund, AcquiredText(row, ShortDateText), ShortDateText(row.sold), Shares(row.shares),
           Cents(row.proceeds), Cents(row.basis), Cents(row.gain), TermText(row.term)});
    case SaleRow::kNotAvailable:
      return ColumnsText(SaleColumns(), {row.fund, "", "", kNotAvailable, kNotAvailable,
                                         kNotAvailable, kNotAvailable, ""});
    case SaleRow::kFundTotal:
    case SaleRow::kPortfolioTotal:
      break;
  }
  const bool fund = row.kind == SaleRow::kFundTotal;
  return ColumnsText(SaleColumns(),
                     {row.fund, fund ? kTotalLabel : "", "", fund ? Shares(row.shares) : "",
                      Cents(row.proceeds), Cents(row.basis), Cents(row.gain), TermText(row.term)});
}

std::string HeldRowText(const HeldRow& row) {
  const bool portfolio = row.fund == kPortfolioRowName;
  return ColumnsText(HeldColumns(),
                     {row.fund, portfolio ? "" : Shares(row.shares), Cents(row.basis),
                      Cents(row.value), Cents(row.shortGain), Cents(row.longGain)});
}

std::vector<std::vector<std::string>> SaleCsvRows(const std::vector<SaleRow>& rows) {
  std::vector<std::vector<std::string>> csv;
  std::vector<std::string> header;
  for (const TextColumn& c : SaleColumns()) header.emplace_back(c.head);
  csv.push_back(header);
  for (const SaleRow& row : rows) {
    if (row.kind == SaleRow::kPart) {
      csv.push_back({row.fund, AcquiredText(row, IsoDateText), IsoDateText(row.sold),
                     Shares(row.shares), Cents(row.proceeds), Cents(row.basis), Cents(row.gain),
                     TermText(row.term)});
    } else if (row.kind == SaleRow::kNotAvailable) {
      csv.push_back({row.fund, kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable,
                     kNotAvailable, kNotAvailable, kNotAvailable});
    }
  }
  return csv;
}
