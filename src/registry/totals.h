#pragma once
#include <string>
#include <string_view>

// Is the action a purchase: its first word "Deposit" or "Reinvest"?
bool IsPurchaseAction(std::string_view action);

// The running totals add stored amounts as decimals of their fields (cents,
// thousandths of a share), so that amounts that cancel leave nothing behind.
double AddDollars(double total, double amount);
double AddShares(double total, double amount);

// Fields 611 and 612 of the open registry from the running totals.
void ShowFundTotals();
// Fields 609 and 610 of the open registry from the texts of 612 and 615.
void ShowGrowth();
// The growth percentage as field 609 shows it ("12.34 %"), from the dollars
// in the fund and the cash value as their fields show them.
std::string GrowthPercentText(double dollarsInFund, double cashValue);
