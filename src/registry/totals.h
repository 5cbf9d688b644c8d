#pragma once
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
