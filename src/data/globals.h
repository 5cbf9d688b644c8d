#pragma once
// State shared by the program's dialogs and reports.

#include <cstdint>
#include <string>

#include "platform/win/windows.h"

extern HWND FundListWnd;   // the open fund list, 0 when closed
extern HWND TransListWnd;  // the open registry, 0 when closed

extern double TotalShares;
extern double TotalPurchases;
extern double DollarsInFund;

extern int TransFormMode;  // 0 add, 1 edit

// A handle variable of a closed file. Slot 0 is a real slot (the master
// file's, usually), so a closed pair never holds 0.
inline constexpr int16_t kNoHandle = -1;

extern int16_t MasterDbf, MasterNtx;
extern int16_t FundDbf, FundNtx;
extern int16_t NavDbf, NavNtx;
extern int32_t MasterRecNo, FundRecNo, NavRecNo;

// The fund in hand: the path of its transaction file (File/Open, the
// registry report), or its file name or stem (fund list, new fund).
extern std::string CurrentFundFile;

// The default printer's device name, for the reports' confirmation.
extern std::string PrinterName;
