#pragma once
// The pages of the performance report, by the conventions of the other
// reports: the title of the page at y = 60, lines every 40 units from
// y = 140, a new page once y passes the page's height less 60. A section
// (its title, its column heads underlined, and at least its first row) is
// kept on one page, and its heads are drawn again on a page it continues on.

#include <string>
#include <string_view>

#include "platform/win/windows.h"

class ReportPages {
 public:
  ReportPages(HDC printer, std::string title);

  int width() const { return width_; }
  int height() const { return height_; }
  int y() const { return y_; }

  // A section: its title line, then its column heads with the underline.
  void BeginSection(std::string_view title, std::string_view heads);
  void EndSection();
  void Line(std::string_view text);
  // An empty line.
  void Gap();
  // A block of `units` height at y: on a new page when it does not fit on
  // this one; y then moves past it.
  int Reserve(int units);
  // Starts a new page with another title.
  void NewPage(std::string title);

 private:
  void StartPage();
  void DrawHeads();
  void NextLine();

  HDC printer_;
  std::string title_;
  int width_, height_;
  int y_ = 0;
  std::string heads_;  // of the section running, "" outside one
};
