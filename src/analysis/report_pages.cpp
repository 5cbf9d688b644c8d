/*
 * Sets lines and reserved blocks on printer pages by moving one position, y_, down the page and
 * going on to a new page at the bottom margin. While heads_ holds text, a break between lines
 * draws it again under the page title.
 */
#include "analysis/report_pages.h"

#include "reports/print_job.h"
#include "reports/report_layout.h"

namespace {

constexpr int kLeft = 1;
// Title, heads and underline, and one row.
constexpr int kSectionLines = 3;

}  // namespace

ReportPages::ReportPages(HDC printer, std::string title)
    : printer_(printer),
      title_(std::move(title)),
      width_(GetDeviceCaps(printer, HORZRES)),
      height_(GetDeviceCaps(printer, VERTRES)) {
  StartPage();
}

void ReportPages::StartPage() {
  DrawLine(printer_, CentredTitleX(title_, width_), kTitleY, title_);
  y_ = kColumnHeaderY;
}

void ReportPages::NewPage(std::string title) {
  title_ = std::move(title);
  heads_.clear();
  NextPage(printer_);
  StartPage();
}

void ReportPages::DrawHeads() {
  DrawLine(printer_, kLeft, y_, heads_);
  DrawLine(printer_, kLeft, y_, kUnderline);
  NextLine();
}

void ReportPages::NextLine() {
  y_ += kLineStep;
  if (y_ > height_ - kBottomMargin) {
    NextPage(printer_);
    StartPage();
    if (!heads_.empty()) DrawHeads();
  }
}

void ReportPages::BeginSection(std::string_view title, std::string_view heads) {
  // Cleared first, so that a page break after the new title does not draw the previous section's
  // heads.
  heads_.clear();
  if (y_ + kSectionLines * kLineStep > height_ - kBottomMargin && y_ > kColumnHeaderY) {
    NextPage(printer_);
    StartPage();
  }
  Line(title);
  heads_ = heads;
  DrawHeads();
}

void ReportPages::EndSection() {
  heads_.clear();
}

void ReportPages::Line(std::string_view text) {
  DrawLine(printer_, kLeft, y_, text);
  NextLine();
}

void ReportPages::Gap() {
  NextLine();
}

int ReportPages::Reserve(int units) {
  // The test on y_ keeps a block taller than a page from leaving behind a page with only its
  // title.
  if (y_ + units > height_ - kBottomMargin && y_ > kColumnHeaderY) {
    NextPage(printer_);
    StartPage();
  }
  const int top = y_;
  y_ += units;
  return top;
}
