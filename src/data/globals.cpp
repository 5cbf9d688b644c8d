#include "data/globals.h"

HWND FundListWnd = nullptr;
HWND TransListWnd = nullptr;

double TotalShares = 0;
double TotalPurchases = 0;
double DollarsInFund = 0;

int TransFormMode = 0;

// No handle is valid before its open; -1 is what a failed open leaves.
int16_t MasterDbf = kNoHandle, MasterNtx = kNoHandle;
int16_t FundDbf = kNoHandle, FundNtx = kNoHandle;
int16_t NavDbf = kNoHandle, NavNtx = kNoHandle;
int32_t MasterRecNo = 0, FundRecNo = 0, NavRecNo = 0;

std::string CurrentFundFile;
std::string PrinterName;
