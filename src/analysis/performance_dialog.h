#pragma once
#include <memory>

#include "platform/owl/owl.h"

struct AnalysedBooks;

// "Performance" (template PERFDLG): every fund's figures and the total over
// the period chosen.
class TPerformanceDialog : public TDialog {
 public:
  TPerformanceDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TPerformanceDialog() override;
  void SetupWindow() override;

 private:
  void HandlePeriodList(RTMessage msg);
  void ShowPeriod(int row);

  std::unique_ptr<AnalysedBooks> books_;
};
