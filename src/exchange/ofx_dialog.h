#pragma once
// The statement import dialog (template OFXIMPORT): the securities of an
// OFX or QFX statement, per account, with the one the fund's name suggests
// chosen, and the chosen one's transactions as they will be stored. OK
// imports them into the fund, or refuses with the reason and stays open.

#include <string>

#include "exchange/ofx_statement.h"
#include "platform/owl/owl.h"

class TOfxImportDialog : public TDialog {
 public:
  TOfxImportDialog(TWindowsObject* parent, LPCSTR resourceName, std::string fundPath,
                   std::string ofxPath, OfxStatement statement);
  void SetupWindow() override;
  void Ok(RTMessage msg) override;

 private:
  void HandleHoldings(RTMessage msg);
  void ShowPreview(std::size_t holding);
  int ChosenHolding();
  void Tell(const std::string& text, const char* caption, UINT icon);

  std::string fundPath_, ofxPath_;
  OfxStatement statement_;
};
