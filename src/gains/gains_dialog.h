#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gains/portfolio_gains.h"
#include "platform/owl/owl.h"

// "Realized Gains" (template GAINSDLG): the rows of the year or of the
// holdings today chosen, by the basis method chosen.
class TGainsDialog : public TDialog {
 public:
  TGainsDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TGainsDialog() override;
  void SetupWindow() override;

 private:
  void HandleChoice(RTMessage msg);
  void ShowChosen();

  std::unique_ptr<AnalysedBooks> books_;
  std::array<std::optional<PortfolioGains>, 2> gains_;  // by method, worked out when first shown
  std::vector<int> years_;
  std::string methodNote_;  // why WIN.INI's method was not taken
};

// The gains by the method, worked out once for the books.
const PortfolioGains& GainsByMethod(std::array<std::optional<PortfolioGains>, 2>& gains,
                                    const AnalysedBooks& books, BasisMethod method);
// The notes as the dialog's note shows them: the first two, and how many
// more the printed report gives.
std::string ShownNotes(const std::vector<std::string>& notes);
