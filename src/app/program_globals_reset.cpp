#include "app/program_globals_reset.h"

#include "data/globals.h"

void ResetProgramGlobals() {
  FundListWnd = nullptr;
  TransListWnd = nullptr;
  TotalShares = 0;
  TotalPurchases = 0;
  DollarsInFund = 0;
  TransFormMode = 0;
  MasterDbf = kNoHandle;
  MasterNtx = kNoHandle;
  FundDbf = kNoHandle;
  FundNtx = kNoHandle;
  NavDbf = kNoHandle;
  NavNtx = kNoHandle;
  MasterRecNo = 0;
  FundRecNo = 0;
  NavRecNo = 0;
  CurrentFundFile.clear();
  PrinterName.clear();
}
