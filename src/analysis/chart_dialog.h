#pragma once
#include <memory>

#include "platform/owl/owl.h"

struct AnalysedBooks;

// "Chart" (template CHARTDLG): the history of the whole portfolio or of the
// fund chosen, drawn over time.
class TChartDialog : public TDialog {
 public:
  TChartDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TChartDialog() override;
  void SetupWindow() override;

 private:
  void HandleChoice(RTMessage msg);
  // Row 0: the whole portfolio; row n: the n-th fund.
  void ShowChart(int row);

  std::unique_ptr<AnalysedBooks> books_;
};
