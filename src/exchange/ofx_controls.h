#pragma once
// The controls of the statement import dialog (template OFXIMPORT).

enum OfxImportControl : int {
  kOfxHoldings = 831,  // ticker | name | account | transactions, one row per security and account
  kOfxPreview = 832,   // the chosen one's transactions as they will be stored
  kOfxStatus = 833,    // what the file holds, then what was done
};
