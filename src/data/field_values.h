#pragma once
// Numbers as the records keep them. A numeric field keeps a value rounded
// half away from zero to its decimals, on the decimal digits the value was
// typed with (2.675 keeps 2.68, although its binary form lies below); the
// running totals of a fund are sums of such values and stay exact decimals.

// The value rounded half away from zero to the decimals, as a field of that
// many decimals keeps it.
double RoundToDecimals(double value, int decimals);

// total + amount, both taken as decimals of that many places, so that sums
// of stored amounts carry no binary remainder (100.10 + 200.20 - 300.30 is 0).
double SumInDecimals(double total, double amount, int decimals);
