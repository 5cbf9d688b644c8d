#include "app/portfolio_app.h"

#include "app/main_window.h"
#include "books/check_books_command.h"

TPortfolioApp::TPortfolioApp(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance,
                             LPSTR commandLine, int cmdShow)
    : TApplication(name, instance, prevInstance, commandLine, cmdShow) {}

TPortfolioApp::~TPortfolioApp() = default;

void TPortfolioApp::InitMainWindow() {
  MainWindow = new TMainWindow(nullptr, Name.c_str());
}

void TPortfolioApp::InitInstance() {
  TApplication::InitInstance();
  if (checkFirst_ && Status == 0) CheckBooksFromMenu(MainWindow);
}
