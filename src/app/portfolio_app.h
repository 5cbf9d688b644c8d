#pragma once
#include "platform/owl/owl.h"

// The application object: its main window is the program's TMainWindow.
class TPortfolioApp : public TApplication {
 public:
  TPortfolioApp(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine,
                int cmdShow);
  ~TPortfolioApp() override;
  void InitMainWindow() override;
  // Runs Check Books (which opens the master pair when the books are sound
  // again, or ends the run) as soon as the main window is there.
  void CheckBooksFirst() { checkFirst_ = true; }
  void InitInstance() override;

 private:
  bool checkFirst_ = false;
};
