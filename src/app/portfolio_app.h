#pragma once
#include "platform/owl/owl.h"

// The application object: its main window is the program's TMainWindow.
class TPortfolioApp : public TApplication {
 public:
  TPortfolioApp(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine,
                int cmdShow);
  ~TPortfolioApp() override;
  void InitMainWindow() override;
};
