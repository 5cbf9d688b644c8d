// Reports, Gains into a PDF file, read back as text: the rows the dialog
// shows, in the order it shows them, each number ending under its head.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gains/gains_books.h"
#include "platform/qt/printer_drivers.h"
#include "platform/win/windows.h"
#include "qt_program_run.h"
#include "support/test_books.h"

namespace {

std::string PdfText(const std::filesystem::path& pdf) {
  std::string out;
  const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
    out.append(buffer.data(), n);
  }
  return out;
}

// The words of a line with one blank between them.
std::string Words(const std::string& line) {
  std::istringstream in(line);
  std::string words;
  for (std::string w; in >> w;) words += (words.empty() ? "" : " ") + w;
  return words;
}

class GainsPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_testing::EnsureApplication();
    platform::qt::RegisterDesktopPrinterDrivers();
  }
  void TearDown() override {
    platform::UnregisterPrinterDriver("PDF");
    platform::UnregisterPrinterDriver("CUPS");
  }
};

TEST_F(GainsPdf, ShowsTheDialogsRowsUnderTheirHeads) {
  analysis_test::AnalysisBooks books;
  gains_test::TwoFundBooks(books);
  const std::filesystem::path pdf = books.dir() / "gains.pdf";
  testing_support::WriteFile(books.dir() / "win.ini",
                             "[windows]\ndevice=PDF Printer,PDF," + pdf.string() + "\n");
  const auto run = books.Run("menu 134\nclick 1\nanswer yes\n");
  ASSERT_EQ(run.exitStatus, 0) << run.transcript;
  std::vector<std::string> lines;
  std::istringstream text(PdfText(pdf));
  for (std::string line; std::getline(text, line);) lines.push_back(line);

  std::size_t heads = lines.size();
  for (std::size_t i = 0; i < lines.size() && heads == lines.size(); ++i) {
    // The text drawn over the heads (their underline) may part "Fund" from
    // the others.
    if (Words(lines[i]).find("Acquired Sold Shares Proceeds Basis Gain Term") != std::string::npos)
      heads = i;
  }
  ASSERT_LT(heads, lines.size()) << PdfText(pdf);
  // The dialog's rows in its order, each line below the heads.
  std::size_t at = heads;
  for (const std::string& row : gains_test::kAverage2026) {
    while (at < lines.size() && Words(lines[at]) != Words(row)) ++at;
    ASSERT_LT(at, lines.size()) << "not found in order: " << row << "\n" << PdfText(pdf);
    // The gain, the last number of the row, ends where "Gain" ends.
    const std::string gain = row.substr(row.size() - 15, 9);
    const std::string g = Words(gain);
    EXPECT_EQ(lines[at].rfind(g) + g.size(), lines[heads].find("Gain") + 4) << lines[heads] << "\n"
                                                                            << lines[at];
  }
  EXPECT_NE(PdfText(pdf).find("Realized Gains of 2026 by Average cost"), std::string::npos);
}

}  // namespace
