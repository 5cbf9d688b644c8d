#pragma once
// A fund's totals by the purchase rule: its share balance, the dollars of its
// purchases, and the dollars in the fund (the purchases less the dollars of
// every other transaction). A purchase is an action whose first word is
// "Deposit" or "Reinvest"; it adds its shares and dollars, anything else
// (a withdrawal, a type typed by hand) takes them out.
//
// The totals are kept in whole units of the fields (thousandths of a share,
// cents), so that sums of stored amounts are exact and amounts that cancel
// leave nothing behind. The registry keeps them in the program's globals
// TotalShares, TotalPurchases and DollarsInFund, which are set from here.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/field_values.h"
#include "data/fund_files.h"

// Is the action a purchase: its first word "Deposit" or "Reinvest"?
bool IsPurchaseAction(std::string_view action);
// The same for an action as its field is read, a zero-terminated text: a
// pass over a hundred thousand transactions decides without measuring each.
bool IsPurchaseAction(const char* action);

class FundTotals {
 public:
  FundTotals() = default;
  // Totals of amounts as their fields hold them.
  FundTotals(double shares, double purchases, double dollarsInFund);

  // A transaction counted in by its action, or backed out again (an edit
  // or a deletion taking a stored one out).
  void Add(std::string_view action, double dollars, double shares);
  void Add(const char* action, double dollars, double shares) {
    if (IsPurchaseAction(action)) {
      AddPurchase(dollars, shares);
    } else {
      AddWithdrawal(dollars, shares);
    }
  }
  void Remove(std::string_view action, double dollars, double shares);
  // The same with its amounts in whole units already (cents, thousandths
  // of a share), as WholeUnits gives them.
  void AddUnits(const char* action, std::int64_t cents, std::int64_t thousandths) {
    if (IsPurchaseAction(action)) {
      AddPurchaseUnits(cents, thousandths);
    } else {
      AddWithdrawalUnits(cents, thousandths);
    }
  }
  // A transaction whose side of the rule is known already.
  void AddPurchase(double dollars, double shares) {
    AddPurchaseUnits(WholeUnits(dollars, kDollarDecimals), WholeUnits(shares, kShareDecimals));
  }
  void AddWithdrawal(double dollars, double shares) {
    AddWithdrawalUnits(WholeUnits(dollars, kDollarDecimals), WholeUnits(shares, kShareDecimals));
  }

  // The share balance as the master record holds it.
  void SetShares(double shares);

  double shares() const { return OfWholeUnits(shares_, kShareDecimals); }
  double purchases() const { return OfWholeUnits(purchases_, kDollarDecimals); }
  double dollarsInFund() const { return OfWholeUnits(dollarsInFund_, kDollarDecimals); }
  std::int64_t shareUnits() const { return shares_; }  // thousandths

 private:
  static constexpr int kShareDecimals = kSharesField.decimals;
  static constexpr int kDollarDecimals = kDollarsField.decimals;

  void AddPurchaseUnits(std::int64_t cents, std::int64_t thousandths) {
    shares_ += thousandths;
    purchases_ += cents;
    dollarsInFund_ += cents;
  }
  void AddWithdrawalUnits(std::int64_t cents, std::int64_t thousandths) {
    shares_ -= thousandths;
    dollarsInFund_ -= cents;
  }

  std::int64_t shares_ = 0;         // thousandths
  std::int64_t purchases_ = 0;      // cents
  std::int64_t dollarsInFund_ = 0;  // cents
};

// The registry's totals as the globals hold them, and the globals set from
// totals.
FundTotals RegistryTotals();
void SetRegistryTotals(const FundTotals& totals);

// The growth percentage as the registry shows it ("12.34 %"), from the
// dollars in the fund and the cash value as their fields show them.
std::string GrowthPercentText(double dollarsInFund, double cashValue);
