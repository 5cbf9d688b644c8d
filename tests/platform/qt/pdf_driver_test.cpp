// The PDF printer driver: the fund summary report printed into a PDF, read
// back as text, shows its rows under their column heads, one PDF page per
// page of the job.

#include <gtest/gtest.h>

#include <QLabel>
#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/main_window_widget.h"
#include "platform/qt/printer_drivers.h"
#include "platform/qt/qt_presenter.h"
#include "platform/win/windows.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
    out.append(buffer.data(), n);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int Pages(const std::filesystem::path& pdf) {
  std::smatch m;
  std::string info = Shell("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// The column just after the end of the first match of word in line.
std::size_t EndOf(const std::string& line, const std::string& word) {
  std::size_t at = line.find(word);
  return at == std::string::npos ? std::string::npos : at + word.size();
}

class PdfDriver : public ::testing::Test {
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

TEST_F(PdfDriver, FundSummaryShowsRowsInTheirColumns) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(dir / "win.ini", "[windows]\ndevice=PDF Printer,PDF," +
                                                  (dir / "summary.pdf").string() + "\n");
  testing_support::ReplayResult run =
      testing_support::RunReplay(dir.path(), "menu 105\nanswer yes\n");
  ASSERT_EQ(run.exitStatus, 0) << run.transcript;
  ASSERT_TRUE(std::filesystem::exists(dir / "summary.pdf")) << run.transcript;
  std::filesystem::copy_file(dir / "summary.pdf", qt_testing::ArtefactDir() / "summary.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(Pages(dir / "summary.pdf"), 1);

  const std::vector<std::string> lines =
      Lines(Shell("pdftotext -layout '" + (dir / "summary.pdf").string() + "' -"));
  auto find = [&](const std::string& word) -> std::string {
    for (const std::string& line : lines) {
      if (line.find(word) != std::string::npos) return line;
    }
    return {};
  };
  EXPECT_NE(find("AVAILABLE MUTUAL FUND SUMMARIES"), "");
  const std::string header = find("VALUE($)");
  ASSERT_NE(header.find("VALUE($)"), std::string::npos) << header;
  const std::string income = find("!income.dbf");
  const std::string bonds = find("!Bonds.dbf");
  ASSERT_NE(income, "");
  ASSERT_NE(bonds, "");
  // Each number ends where its head ends (the layout is fixed-pitch).
  EXPECT_EQ(EndOf(income, "12.80"), EndOf(header, "NAV($)")) << header << "\n" << income;
  EXPECT_EQ(EndOf(income, "99.531"), EndOf(header, "SHARES")) << header << "\n" << income;
  EXPECT_EQ(EndOf(income, "1273.99"), EndOf(header, "VALUE($)")) << header << "\n" << income;
  EXPECT_EQ(EndOf(bonds, "0.000"), EndOf(header, "SHARES")) << header << "\n" << bonds;
  EXPECT_NE(income.find("12.80 +"), std::string::npos) << income;
  // Rows in the order of the master index: Bonds, growth, income.
  std::size_t atBonds = 0, atIncome = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("!Bonds.dbf") != std::string::npos) atBonds = i;
    if (lines[i].find("!income.dbf") != std::string::npos) atIncome = i;
  }
  EXPECT_LT(atBonds, atIncome);
}

TEST_F(PdfDriver, OnePdfPagePerPageOfTheJob) {
  // A page 300 units high holds the header and one row: three funds, three pages.
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  std::unique_ptr<platform::PrinterDriver> driver =
      platform::qt::MakePdfDriver("P", (dir / "x.pdf").string());
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->DeviceCaps(HORZRES), 2400);
  EXPECT_EQ(driver->DeviceCaps(VERTRES), 3150);
  ASSERT_GT(driver->StartDoc("Fund Overviews"), 0);
  EXPECT_TRUE(driver->TextOut(650, 60, "FIRST PAGE"));
  EXPECT_GT(driver->NewFrame(), 0);
  EXPECT_GT(driver->NewFrame(), 0);  // an empty page is a page too
  EXPECT_TRUE(driver->TextOut(1, 180, "THIRD PAGE"));
  EXPECT_GT(driver->NewFrame(), 0);
  EXPECT_GT(driver->EndDoc(), 0);
  EXPECT_EQ(Pages(dir / "x.pdf"), 3);
  const std::string text = Shell("pdftotext -layout '" + (dir / "x.pdf").string() + "' -");
  const std::vector<std::string> pages = [&] {
    std::vector<std::string> out(1);
    for (char c : text) {
      if (c == '\f') {
        out.emplace_back();
      } else {
        out.back() += c;
      }
    }
    return out;
  }();
  ASSERT_GE(pages.size(), 3u);
  EXPECT_NE(pages[0].find("FIRST PAGE"), std::string::npos);
  EXPECT_EQ(pages[1].find_first_not_of(" \n"), std::string::npos) << pages[1];
  EXPECT_NE(pages[2].find("THIRD PAGE"), std::string::npos);
}

TEST_F(PdfDriver, FolderPortGetsNewFileNamedAfterTheDocument) {
  testing_support::TempDir dir;
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<platform::PrinterDriver> driver =
        platform::qt::MakePdfDriver("P", dir.path().string());
    ASSERT_NE(driver, nullptr);
    ASSERT_GT(driver->StartDoc("Transaction Registry"), 0);
    driver->TextOut(1, 60, "x");
    driver->NewFrame();
    ASSERT_GT(driver->EndDoc(), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "Transaction Registry.pdf"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Transaction Registry (2).pdf"));
  // A document name cannot lead out of the folder.
  EXPECT_EQ(
      std::filesystem::path(platform::qt::PdfPathFor(dir.path().string(), "../up")).parent_path(),
      dir.path());
}

TEST_F(PdfDriver, AbortedJobLeavesNoFile) {
  testing_support::TempDir dir;
  auto driver = platform::qt::MakePdfDriver("P", (dir / "gone.pdf").string());
  ASSERT_NE(driver, nullptr);
  ASSERT_GT(driver->StartDoc("Fund Overviews"), 0);
  driver->TextOut(1, 60, "x");
  driver->AbortDoc();
  EXPECT_FALSE(std::filesystem::exists(dir / "gone.pdf"));
  EXPECT_EQ(platform::qt::MakePdfDriver("P", ""), nullptr);
}

// A file port is written only when it does not exist or holds a PDF; any
// other file (a link to one too) is left as it is, and the job is refused
// with the reason.
TEST_F(PdfDriver, PortThatIsNoPdfIsLeftAsItIs) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "passwd", "root:x:0:0:root:/root:/bin/bash\n");
  std::filesystem::create_symlink(dir / "passwd", dir / "link.pdf");
  for (const std::string& port :
       {(dir / "passwd").string(), (dir / "link.pdf").string(), std::string("/dev/full")}) {
    auto driver = platform::qt::MakePdfDriver("P", port);
    ASSERT_NE(driver, nullptr) << port;
    EXPECT_LE(driver->StartDoc("Fund Overviews"), 0) << port;
    EXPECT_EQ(driver->Problem(), port + " exists and is not a PDF file; it is left as it is");
    EXPECT_FALSE(driver->TextOut(1, 60, "x"));
    EXPECT_LE(driver->EndDoc(), 0);
  }
  EXPECT_EQ(testing_support::ReadFile(dir / "passwd"), "root:x:0:0:root:/root:/bin/bash\n");
}

TEST_F(PdfDriver, ExistingPdfIsPrintedOverAndKeptWhenAJobIsGivenUp) {
  testing_support::TempDir dir;
  const std::string port = (dir / "report.pdf").string();
  for (const char* text : {"FIRST JOB", "SECOND JOB"}) {
    auto driver = platform::qt::MakePdfDriver("P", port);
    ASSERT_GT(driver->StartDoc("Fund Overviews"), 0) << driver->Problem();
    EXPECT_TRUE(driver->TextOut(1, 60, text));
    EXPECT_GT(driver->NewFrame(), 0);
    ASSERT_GT(driver->EndDoc(), 0) << driver->Problem();
  }
  EXPECT_NE(Shell("pdftotext '" + port + "' -").find("SECOND JOB"), std::string::npos);
  const std::string before = testing_support::ReadFile(port);
  auto driver = platform::qt::MakePdfDriver("P", port);
  ASSERT_GT(driver->StartDoc("Fund Overviews"), 0);
  driver->TextOut(1, 60, "GIVEN UP");
  driver->AbortDoc();
  EXPECT_EQ(testing_support::ReadFile(port), before);
}

TEST_F(PdfDriver, MissingFolderIsReportedAndNotMade) {
  testing_support::TempDir dir;
  const std::string port = (dir / "missing" / "x.pdf").string();
  auto driver = platform::qt::MakePdfDriver("P", port);
  EXPECT_LE(driver->StartDoc("Fund Overviews"), 0);
  EXPECT_EQ(driver->Problem(), "cannot create " + port + ": No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// The program tells where a PDF went (a note of the transcript, no box to
// answer), and reports a port it must not write, naming the printer.
TEST_F(PdfDriver, TheProgramTellsWhereThePdfWentOrWhyNot) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(dir / "notes.txt", "my notes\n");
  testing_support::WriteFile(dir / "win.ini", "[windows]\ndevice=PDF Printer,PDF,summary.pdf\n");
  testing_support::ReplayResult printed =
      testing_support::RunReplay(dir.path(), "menu 105\nanswer yes\n");
  ASSERT_EQ(printed.exitStatus, 0) << printed.transcript;
  EXPECT_TRUE(printed.HasLine("note \"The print job \\\"Fund Overviews\\\" was written to " +
                              (std::filesystem::canonical(dir.path()) / "summary.pdf").string() +
                              ".\""))
      << printed.transcript;
  EXPECT_EQ(printed.LinesStartingWith("message ").size(), 1u) << printed.transcript;

  testing_support::WriteFile(dir / "win.ini", "[windows]\ndevice=PDF Printer,PDF,notes.txt\n");
  testing_support::ReplayResult refused =
      testing_support::RunReplay(dir.path(), "menu 105\nanswer yes\nanswer ok\n");
  ASSERT_EQ(refused.exitStatus, 0) << refused.transcript;
  EXPECT_TRUE(refused.HasLine(
      "message \"The printer PDF Printer refused the print job \\\"Fund Overviews\\\":\\nnotes.txt "
      "exists and is not a PDF file; it is left as it is.\\nNothing was printed.\" \"ERROR:  "
      "PRINTING FAILED\" MB_OK|MB_ICONHAND -> ok"))
      << refused.transcript;
  EXPECT_TRUE(refused.LinesStartingWith("note ").empty()) << refused.transcript;
  EXPECT_EQ(testing_support::ReadFile(dir / "notes.txt"), "my notes\n");
}

// With no printer named anywhere the report offers a PDF file; the file
// chosen in the save dialog gets the report.
TEST_F(PdfDriver, WithoutAPrinterTheReportGoesIntoThePdfFileChosen) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(dir / "win.ini", "[windows]\n");
  testing_support::ReplayResult run =
      testing_support::RunReplay(dir.path(), "menu 105\nanswer yes\nfile \"summary.pdf\"\n");
  ASSERT_EQ(run.exitStatus, 0) << run.transcript;
  EXPECT_EQ(run.LinesStartingWith("savedialog ").size(), 1u) << run.transcript;
  EXPECT_EQ(Pages(dir / "summary.pdf"), 1) << run.transcript;
  const std::string text = Shell("pdftotext -layout '" + (dir / "summary.pdf").string() + "' -");
  EXPECT_NE(text.find("AVAILABLE MUTUAL FUND SUMMARIES"), std::string::npos) << text;
  EXPECT_EQ(
      run.LinesStartingWith("note \"The print job \\\"Fund Overviews\\\" was written to ").size(),
      1u)
      << run.transcript;
}

// On the desktop the note shows over the main window, with no box to
// answer; the program goes on at once.
TEST_F(PdfDriver, TheDesktopShowsWhereThePdfWent) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(dir / "win.ini", "[windows]\ndevice=PDF Printer,PDF,summary.pdf\n");
  platform::qt::QtPresenter presenter;
  QString note;
  bool noteVisible = false;
  qt_testing::Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 105); })
      .Then([&] { qt_testing::AnswerMessageBox(IDYES); })
      .Then([&] {
        auto* label = presenter.mainWidget()->findChild<QLabel*>(QStringLiteral("note"));
        ASSERT_NE(label, nullptr);
        noteVisible = label->isVisible();
        note = label->text();
        qt_testing::ChooseMenu(presenter, 104);
      });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);
  EXPECT_TRUE(noteVisible);
  EXPECT_EQ(note.toStdString(),
            "The print job \"Fund Overviews\" was written to " +
                (std::filesystem::canonical(dir.path()) / "summary.pdf").string() + ".");
}

// Reports/Performance into a PDF: the tables on the first page, the fund's
// history on the next, its chart drawn as stroked lines.
TEST_F(PdfDriver, PerformanceReportHasItsTablesAndTheChartsLines) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(dir / "win.ini", "[windows]\ndevice=PDF Printer,PDF,perf.pdf\n");
  testing_support::ReplayResult run =
      testing_support::RunReplay(dir.path(), "menu 132\nfile \"!income.dbf\"\nanswer yes\n");
  ASSERT_EQ(run.exitStatus, 0) << run.transcript;
  const std::filesystem::path pdf = dir / "perf.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf)) << run.transcript;
  std::filesystem::copy_file(pdf, qt_testing::ArtefactDir() / "performance.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const int pages = Pages(pdf);
  ASSERT_GE(pages, 2);
  const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Performance of the Portfolio as of"), std::string::npos) << text;
  EXPECT_NE(text.find("History of Fund !income.dbf"), std::string::npos) << text;
  // Stroked paths of the last page as an SVG: the chart's axes and lines.
  auto strokes = [&](int page) {
    const std::string svg = Shell("pdftocairo -svg -f " + std::to_string(page) + " -l " +
                                  std::to_string(page) + " '" + pdf.string() + "' -");
    std::size_t count = 0;
    for (std::size_t at = svg.find("stroke-width"); at != std::string::npos;
         at = svg.find("stroke-width", at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(strokes(1), 0u);
  EXPECT_GE(strokes(pages), 8u);
}

TEST_F(PdfDriver, UnknownCupsQueueIsRefused) {
  EXPECT_EQ(platform::qt::MakeCupsDriver("no-such-queue-tallivex", "no-such-queue-tallivex"),
            nullptr);
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "win.ini",
                             "[windows]\ndevice=Nowhere,CUPS,no-such-queue-tallivex\n");
  testing_support::ReplayResult run =
      testing_support::RunReplay(dir.path(), "menu 105\nanswer no\n");
  // No usable printer: the user is told so; declining the PDF prints nothing.
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  EXPECT_EQ(run.LinesStartingWith("message \"The printer Nowhere (driver CUPS, port "
                                  "no-such-queue-tallivex) cannot print")
                .size(),
            1u)
      << run.transcript;
}

}  // namespace

namespace {

// The first page rendered in grey at 75 dots per inch: its rows of pixels.
std::vector<std::string> GreyPage(const std::filesystem::path& pdf,
                                  const std::filesystem::path& stem) {
  Shell("pdftoppm -r 75 -gray -f 1 -singlefile '" + pdf.string() + "' '" + stem.string() + "'");
  const std::string image = testing_support::ReadFile(stem.string() + ".pgm");
  // P5 WIDTH HEIGHT 255, then the bytes.
  std::istringstream header(image);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  header >> magic >> width >> height >> depth;
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(
        image.substr(start + static_cast<std::size_t>(y * width), static_cast<std::size_t>(width)));
  }
  return rows;
}

}  // namespace

TEST_F(PdfDriver, LinesAreDrawnWhereTheJobPutsThem) {
  testing_support::TempDir dir;
  std::unique_ptr<platform::PrinterDriver> driver =
      platform::qt::MakePdfDriver("P", (dir / "lines.pdf").string());
  ASSERT_NE(driver, nullptr);
  ASSERT_GT(driver->StartDoc("Chart"), 0);
  EXPECT_TRUE(driver->Line(100, 1500, 2300, 1500));  // across the middle
  EXPECT_TRUE(driver->Line(1200, 300, 1200, 1200));  // down the upper half
  EXPECT_GT(driver->NewFrame(), 0);
  EXPECT_GT(driver->EndDoc(), 0);
  const auto rows = GreyPage(dir / "lines.pdf", dir / "page");
  ASSERT_EQ(rows.size(), 825u);  // 11 inches
  // The page's units start a quarter inch in: unit u is at (0.25 + u / 300)
  // inches, 75 pixels to the inch.
  auto pixel = [](int units) { return static_cast<std::size_t>((0.25 + units / 300.0) * 75); };
  auto dark = [&](std::size_t x, std::size_t y) {
    for (std::size_t dy = y - 1; dy <= y + 1; ++dy) {
      if (static_cast<unsigned char>(rows[dy][x]) < 160) return true;
    }
    return false;
  };
  for (int x : {150, 700, 1800, 2250}) EXPECT_TRUE(dark(pixel(x), pixel(1500))) << x;
  EXPECT_FALSE(dark(pixel(50), pixel(1500)));    // before its start
  EXPECT_FALSE(dark(pixel(2350), pixel(1500)));  // after its end
  auto darkAcross = [&](std::size_t x, std::size_t y) {
    return dark(x - 1, y) || dark(x, y) || dark(x + 1, y);
  };
  for (int y : {350, 800, 1150}) EXPECT_TRUE(darkAcross(pixel(1200), pixel(y))) << y;
  EXPECT_FALSE(darkAcross(pixel(1200), pixel(1350)));
}
