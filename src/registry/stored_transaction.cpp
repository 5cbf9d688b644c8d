#include "registry/stored_transaction.h"

#include "data/fund_files.h"
#include "data/globals.h"

StoredTransaction ReadCurrentTransaction() {
  char date[16] = "";
  char action[16] = "";
  StoredTransaction t;
  SCDDFGET(FundDbf, kTransDate, date);
  SCDDFGET(FundDbf, kTransDollars, &t.dollars);
  SCDDFGET(FundDbf, kTransNav, &t.nav);
  SCDDFGET(FundDbf, kTransShares, &t.shares);
  SCDDFGET(FundDbf, kTransAction, action);
  t.date = date;
  t.action = action;
  return t;
}

void ReadCurrentRowFields(TransRowFields* row) {
  SCDDFGET(FundDbf, kTransDate, row->date);
  SCDDFGET(FundDbf, kTransDollars, &row->dollars);
  SCDDFGETS(FundDbf, kTransNav, row->nav);
  SCDDFGETS(FundDbf, kTransShares, row->shares);
  SCDDFGET(FundDbf, kTransAction, row->action);
}
