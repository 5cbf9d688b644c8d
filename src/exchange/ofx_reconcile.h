#pragma once
// The statement against the books: the units the statement says are held
// of the fund's security on its date, against the fund's share balance on
// that date as its rows give it (purchases in, withdrawals out). Where they
// differ, the rows that may explain it: the statement's transactions dated
// after it, and rows of the books in the statement's time that the
// statement does not have.

#include <string>
#include <vector>

#include "exchange/ofx_statement.h"

// The line of the import summary, or empty when the statement states no
// units held of the security.
std::string ReconciliationText(const std::string& fundPath, const OfxHolding& holding,
                               const std::string& statementStart);
