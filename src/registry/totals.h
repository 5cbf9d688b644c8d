#pragma once
#include <string_view>

// Is the action a purchase: its first word "Deposit" or "Reinvest"?
bool IsPurchaseAction(std::string_view action);

// Fields 611 and 612 of the open registry from the running totals.
void ShowFundTotals();
// Fields 609 and 610 of the open registry from the texts of 612 and 615.
void ShowGrowth();
