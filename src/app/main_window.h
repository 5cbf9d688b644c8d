#pragma once
#include "app/app_ids.h"
#include "platform/owl/owl.h"

// The picture in the middle of the client area, and where it goes.
inline constexpr int kMainPictureWidth = 375;
inline constexpr int kMainPictureHeight = 200;
// The left (top) edge that centres a picture of the given extent in a client
// extent, in signed 16-bit arithmetic with division toward zero: negative
// when the client area is the smaller, so the picture is clipped evenly.
int CentredOrigin(int clientExtent, int pictureExtent);

// The program's only top-level window: a cyan client area with the picture
// in its middle, and the menu from which every command is reached.
class TMainWindow : public TWindow {
 public:
  TMainWindow(TWindowsObject* parent, LPCSTR title);
  ~TMainWindow() override;

  void GetWindowClass(WNDCLASS& windowClass) override;
  LPCSTR GetClassName() override;
  void Paint(HDC paintDC, PAINTSTRUCT& paintInfo) override;
  void SetupWindow() override;

 private:
  void CmFileOpen(RTMessage msg);
  void CmFileNew(RTMessage msg);
  void CmSummaries(RTMessage msg);
  void CmExit(RTMessage msg);
  void CmOverview(RTMessage msg);
  void CmRegistry(RTMessage msg);
  void CmHelp(RTMessage msg);
  void CmAbout(RTMessage msg);
  void CmPerformance(RTMessage msg);
  void CmChart(RTMessage msg);
  void CmPerformanceReport(RTMessage msg);
  void CmGains(RTMessage msg);
  void CmGainsReport(RTMessage msg);
  void CmImport(RTMessage msg);
  void CmExport(RTMessage msg);
  void CmCheckBooks(RTMessage msg);
  void CmRestore(RTMessage msg);
  void CmUndo(RTMessage msg);
  void CmRedo(RTMessage msg);
  void CmHistory(RTMessage msg);
};
