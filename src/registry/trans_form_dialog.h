#pragma once
#include <cstdint>
#include <string>

#include "data/fund_totals.h"
#include "platform/owl/owl.h"

struct TransEntry;
class UserOperation;

// What the form's OK stored, for the registry's list.
struct StoredEntry {
  bool stored = false;
  bool edited = false;
  int32_t record = 0;
  std::string oldKey;  // edit mode: the key the record was reached by
  std::string newKey;
};

// "Transaction Form" (template TRANSFORM): a new transaction of the open
// registry (TransFormMode 0) or its caret row's transaction (1).
class TTransFormDialog : public TDialog {
 public:
  TTransFormDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TTransFormDialog() override;
  void SetupWindow() override;
  void Ok(RTMessage msg) override;
  void Cancel(RTMessage msg) override;
  // Where the form tells what its OK stores.
  void ReportStoredEntry(StoredEntry* stored) { report_ = stored; }

 private:
  void HandleDollars(RTMessage msg);
  void HandleNav(RTMessage msg);
  void SetupAdd();
  void SetupEdit();
  void AddTypeChoices();
  // Shares := dollars / NAV; false when the NAV reads as 0.
  bool ComputeShares();
  // Writes the entry into the fund's transaction file and index, inside the
  // operation; false when a step failed (the operation names its file).
  bool StoreTransaction(UserOperation& op, const TransEntry& entry, const char* newKey);
  // The master record: the share balance after the entry, and the NAV with
  // its trend for a transaction dated today.
  bool StoreMasterRecord(UserOperation& op, const TransEntry& entry, double shares);

  // Edit mode: the totals before the stored transaction was backed out,
  // and the record with the index key it was reached by.
  FundTotals saved_;
  int32_t recordNumber_ = 0;
  std::string storedKey_;
  StoredEntry* report_ = nullptr;
};
