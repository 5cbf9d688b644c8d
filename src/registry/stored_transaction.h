#pragma once
// The fields of a stored transaction, as the registry reads them back.
#include <string>

#include "data/formatting.h"

struct StoredTransaction {
  std::string date;  // MM/DD/YY
  double dollars = 0;
  double nav = 0;
  double shares = 0;
  std::string action;  // blank-filled to the field's length
};

// The fields of the transaction record current in FundDbf.
StoredTransaction ReadCurrentTransaction();
// The same fields as the registry's list keeps them (nav and shares as
// stored, read when shown).
void ReadCurrentRowFields(TransRowFields* row);
