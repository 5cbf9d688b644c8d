#pragma once
#include <string>
#include <vector>

#include "gains/gains_view.h"
#include "platform/owl/owl.h"

// Reports/Gains (menu command 134): the year or the holdings today and the
// basis method chosen (template GAINSPRINT), then the same rows as the
// realised gains dialog shows, on the default printer, with the column heads
// again on every page a table goes on to, and every note under them.
void PrintGains(TWindowsObject* mainWindow);

// The choice before printing; on OK the view chosen is stored in `chosen`.
class TGainsPrintDialog : public TDialog {
 public:
  TGainsPrintDialog(TWindowsObject* parent, LPCSTR resourceName, std::vector<int> years,
                    BasisMethod method, GainsView* chosen);
  void SetupWindow() override;
  void Ok(RTMessage msg) override;

 private:
  std::vector<int> years_;
  BasisMethod method_;
  GainsView* chosen_;
};

// The text cut at blanks into lines of at most `columns` characters (a word
// longer than that on a line of its own).
std::vector<std::string> WrappedLines(const std::string& text, std::size_t columns);
