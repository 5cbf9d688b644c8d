#pragma once
// The registry window's totals fields, shown from the program's globals:
// the purchases, the dollars in the fund and the growth.

// The purchases and dollars-in-fund fields of the open registry from the
// running totals.
void ShowFundTotals();
// The growth fields of the open registry from the texts of its
// dollars-in-fund and cash-value fields.
void ShowGrowth();
