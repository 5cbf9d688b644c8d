#pragma once
// The controls of the fund list (template FUNDLIST) and the registry
// (TRANSLIST). Other dialogs fill these two windows through FundListWnd and
// TransListWnd (the new fund and the NAV entry add and change their rows and
// fields, the row and totals helpers write them), so their identifiers are
// kept here, below every folder that does.

enum FundListControl : int {
  kFundList = 201,  // one row per fund, sorted
  kFundDeleteButton = 202,
  kFundAddButton = 203,
  kFundNavButton = 204,
  kFundColumnShade = 205,  // behind the column titles
};

enum RegistryControl : int {
  kTransList = 601,  // one row per transaction, in date order
  kTransColumnShade = 602,
  kGrowthShade = 603,
  kGrandTotalsShade = 604,
  kCurrentNavShade = 605,
  kEditNavButton = 606,
  kNavTraceButton = 607,
  kEditTransButton = 608,
  kGrowthPercentField = 609,
  kGrowthDollarsField = 610,
  kPurchasesField = 611,
  kDollarsInFundField = 612,
  kCurrentNavField = 613,
  kTotalSharesField = 614,
  kCashValueField = 615,
  kAddTransButton = 203,
  kDeleteTransButton = 202,
  kTotalSharesShade = 204,
  kCashValueShade = 205,
};
