#pragma once
// The registry window's totals fields, shown from the program's globals:
// 611 the purchases, 612 the dollars in the fund, 609 and 610 the growth.

// Fields 611 and 612 of the open registry from the running totals.
void ShowFundTotals();
// Fields 609 and 610 of the open registry from the texts of 612 and 615.
void ShowGrowth();
