#pragma once
#include <memory>

#include "analysis/chart_span.h"
#include "platform/owl/owl.h"

struct AnalysedBooks;

// "Chart" (template CHARTDLG): the history of the whole portfolio or of the
// fund chosen, drawn over time, since the first purchase or over the span
// chosen with the buttons under it.
class TChartDialog : public TDialog {
 public:
  TChartDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TChartDialog() override;
  void SetupWindow() override;

 private:
  void HandleChoice(RTMessage msg);
  void HandleSpan(RTMessage msg);
  // Row 0: the whole portfolio; row n: the n-th fund.
  void ShowChart(int row);

  std::unique_ptr<AnalysedBooks> books_;
  HistoryChart chart_;
  ChartSpan span_ = kDefaultChartSpan;
};
