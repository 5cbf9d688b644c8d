#include "app/program_globals_reset.h"

#include "data/globals.h"

void ResetProgramGlobals() {
  FundListWnd = nullptr;
  TransListWnd = nullptr;
  TotalShares = 0;
  TotalPurchases = 0;
  DollarsInFund = 0;
  TransFormMode = 0;
  MasterDbf = -1;
  MasterNtx = -1;
  FundDbf = 0;
  FundNtx = 0;
  NavDbf = 0;
  NavNtx = 0;
  MasterRecNo = 0;
  FundRecNo = 0;
  NavRecNo = 0;
  CurrentFundFile.clear();
  PrinterName.clear();
}
