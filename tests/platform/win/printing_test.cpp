#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_presenter.h"
#include "platform/win/gdi.h"
#include "platform/win/modules.h"
#include "platform/win/printer_driver.h"
#include "platform/win/windows.h"
#include "support/failing_writes.h"
#include "support/param_names.h"
#include "support/replay_harness.h"

namespace {

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override { std::filesystem::current_path(old_); }
  int Start(HDC dc, const char* name) {
    return Escape(dc, STARTDOC, static_cast<int>(std::strlen(name)), name, nullptr);
  }
  platform_test::FakePresenter presenter;
  testing_support::TempDir dir;

 private:
  std::filesystem::path old_;
};

TEST_F(PrintingTest, JournalWritesOneLinePerCall) {
  HDC dc = CreateDC("JOURNAL", "Journal", "out.jnl", nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2400);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3150);
  EXPECT_GT(Escape(dc, STARTDOC, 14, "Fund OverviewsXYZ", nullptr), 0);  // the count decides
  const char* title = "AVAILABLE MUTUAL FUND SUMMARIES";
  EXPECT_TRUE(TextOut(dc, 650, 60, title, static_cast<int>(std::strlen(title))));
  const char* quoted = "say \"hi\"\\ now\nnext";
  EXPECT_TRUE(TextOut(dc, 1, 180, quoted, static_cast<int>(std::strlen(quoted))));
  EXPECT_TRUE(TextOut(dc, 1, 220, "cut here", 3));
  // Control characters never reach the journal raw.
  EXPECT_TRUE(TextOut(dc, 1, 260, "over\rwrite\v\x1b", 12));
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(testing_support::ReadFile(dir / "out.jnl"),
            "STARTDOC \"Fund Overviews\"\n"
            "TEXTOUT 650 60 \"AVAILABLE MUTUAL FUND SUMMARIES\"\n"
            "TEXTOUT 1 180 \"say \\\"hi\\\"\\\\ now\\nnext\"\n"
            "TEXTOUT 1 220 \"cut\"\n"
            "TEXTOUT 1 260 \"over\\rwrite\\v\\x1B\"\n"
            "NEWFRAME\n"
            "ENDDOC\n");
}

// The journal takes a job's start at once and its end when it ends; the
// lines and page ends between reach the file in whole chunks that end on
// the file's chunk boundaries, wherever the job starts in the file (after
// the jobs before it). What a stopped program leaves is the start of the
// job's text.
struct ChunkCase {
  const char* name;
  std::size_t before;  // bytes of earlier jobs in the file
};
void PrintTo(const ChunkCase& c, std::ostream* out) {
  *out << c.name;
}

class JournalChunks : public PrintingTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(JournalChunks, TakeTheStartAtOnceTheLinesInWholeChunksAndTheEndWhenItEnds) {
  const std::string earlier(GetParam().before, 'e');
  testing_support::WriteFile(dir / "pages.jnl", earlier);
  HDC dc = CreateDC("JOURNAL", "Journal", "pages.jnl", nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_GT(Start(dc, "Doc"), 0);
  std::string expected = earlier + "STARTDOC \"Doc\"\n";
  const std::size_t started = expected.size();
  EXPECT_EQ(testing_support::ReadFile(dir / "pages.jnl"), expected);
  // Pages until the job's text passes two chunk boundaries; after each call
  // the file holds the text up to the last boundary it passed (its start
  // before the first), and nothing more.
  const std::size_t chunk = platform::kJournalChunkBytes;
  const std::size_t secondBoundary = (earlier.size() / chunk + 2) * chunk;
  const auto writtenPart = [&] { return std::max(started, expected.size() / chunk * chunk); };
  int pages = 0;
  while (expected.size() < secondBoundary + 100) {
    for (int y = 180; y < 3000; y += 40) {
      const std::string row = "row " + std::to_string(pages) + " at " + std::to_string(y);
      ASSERT_TRUE(TextOut(dc, 1, y, row.c_str(), static_cast<int>(row.size())));
      expected += "TEXTOUT 1 " + std::to_string(y) + " \"" + row + "\"\n";
      ASSERT_EQ(std::filesystem::file_size(dir / "pages.jnl"), writtenPart())
          << "page " << pages << ", line at " << y;
    }
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    expected += "NEWFRAME\n";
    ASSERT_EQ(testing_support::ReadFile(dir / "pages.jnl"), expected.substr(0, writtenPart()))
        << "page " << pages;
    ++pages;
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "pages.jnl"), secondBoundary);
  EXPECT_TRUE(TextOut(dc, 1, 60, "row", 3));
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  EXPECT_EQ(testing_support::ReadFile(dir / "pages.jnl"),
            expected + "TEXTOUT 1 60 \"row\"\nENDDOC\n");
  EXPECT_TRUE(DeleteDC(dc));
}

INSTANTIATE_TEST_SUITE_P(Starts, JournalChunks,
                         ::testing::Values(ChunkCase{"NewFile", 0},
                                           ChunkCase{"AfterEarlierJobs", 100},
                                           ChunkCase{"EarlierJobsEndingAChunk", 64 << 10}),
                         testing_support::ReadableParamName());

// A write that fails fails the call that made it, with the system's
// reason: the line that filled a chunk, or the end of the job.
struct FailedWriteCase {
  const char* name;
  int lines;  // of 100 bytes each before the job ends
};
void PrintTo(const FailedWriteCase& c, std::ostream* out) {
  *out << c.name;
}

class JournalFailedWrite : public PrintingTest,
                           public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(JournalFailedWrite, FailsTheCallThatWroteAndNamesTheReason) {
  HDC dc = CreateDC("JOURNAL", "Journal", "fail.jnl", nullptr);
  ASSERT_NE(dc, nullptr);
  ASSERT_GT(Start(dc, "Doc"), 0);
  const std::string started = testing_support::ReadFile(dir / "fail.jnl");
  const std::string row(82, 'r');  // with "TEXTOUT 1 1000 ", its quotes and its end, a line of 100
  std::size_t size = started.size();
  int failedLine = -1;
  {
    testing_support::FailingWrites full("fail.jnl");
    for (int line = 0; line < GetParam().lines; ++line) {
      size += 100;
      const bool filled = size >= platform::kJournalChunkBytes && failedLine < 0;
      const BOOL drawn = TextOut(dc, 1, 1000, row.c_str(), static_cast<int>(row.size()));
      EXPECT_EQ(drawn == FALSE, filled) << "line " << line;
      if (!drawn) failedLine = line;
    }
    EXPECT_LE(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  }
  EXPECT_EQ(failedLine >= 0,
            GetParam().lines * 100 + started.size() >= platform::kJournalChunkBytes);
  char problem[256] = {};
  GetPrintProblem(dc, problem, sizeof problem);
  EXPECT_STREQ(problem, "cannot write fail.jnl: No space left on device");
  EXPECT_EQ(testing_support::ReadFile(dir / "fail.jnl"), started);
  EXPECT_TRUE(DeleteDC(dc));
}

INSTANTIATE_TEST_SUITE_P(Writes, JournalFailedWrite,
                         ::testing::Values(FailedWriteCase{"AtTheJobsEnd", 3},
                                           FailedWriteCase{"AtTheLineThatFillsAChunk", 700}),
                         testing_support::ReadableParamName());

TEST_F(PrintingTest, JournalDrawsEachLineFromTheCurrentPosition) {
  HDC dc = CreateDC("JOURNAL", "Journal", "lines.jnl", nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(LineTo(dc, 5, 5));  // no job yet: nothing is drawn
  EXPECT_GT(Start(dc, "Chart"), 0);
  POINT previous{-1, -1};
  EXPECT_TRUE(MoveToEx(dc, 100, 900, &previous));
  EXPECT_EQ(previous.x, 5);  // the refused line still moved the position
  EXPECT_EQ(previous.y, 5);
  EXPECT_TRUE(LineTo(dc, 2300, 900));
  EXPECT_TRUE(LineTo(dc, 2300, 100));
  EXPECT_TRUE(MoveToEx(dc, 7, 8, nullptr));
  EXPECT_TRUE(LineTo(dc, 9, 10));
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(MoveToEx(dc, 1, 1, nullptr));  // a deleted context
  EXPECT_EQ(testing_support::ReadFile(dir / "lines.jnl"),
            "STARTDOC \"Chart\"\n"
            "LINE 100 900 2300 900\n"
            "LINE 2300 900 2300 100\n"
            "LINE 7 8 9 10\n"
            "ENDDOC\n");
}

TEST_F(PrintingTest, JobsOfARunFollowEachOtherAndAnUnfinishedJobIsAborted) {
  for (int job = 0; job < 2; ++job) {
    HDC dc = CreateDC("journal", "Journal", "out.jnl", nullptr);
    ASSERT_NE(dc, nullptr);
    Start(dc, job == 0 ? "One" : "Two");
    if (job == 0) Escape(dc, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(dc);
  }
  EXPECT_EQ(testing_support::ReadFile(dir / "out.jnl"),
            "STARTDOC \"One\"\nENDDOC\nSTARTDOC \"Two\"\nABORTDOC\n");
}

TEST_F(PrintingTest, PortOptionsMakeOtherPrinters) {
  HDC small = CreateDC("JOURNAL", "Journal", "a.jnl;VERTRES=300;HORZRES=1200", nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(GetDeviceCaps(small, VERTRES), 300);
  EXPECT_EQ(GetDeviceCaps(small, HORZRES), 1200);
  DeleteDC(small);

  HDC refusing = CreateDC("JOURNAL", "Journal", "b.jnl;REFUSE=STARTDOC", nullptr);
  ASSERT_NE(refusing, nullptr);
  EXPECT_LE(Start(refusing, "Fund Overviews"), 0);
  EXPECT_FALSE(TextOut(refusing, 1, 1, "x", 1));
  DeleteDC(refusing);
  EXPECT_FALSE(std::filesystem::exists(dir / "b.jnl"));

  HDC noPages = CreateDC("JOURNAL", "Journal", "c.jnl;REFUSE=NEWFRAME", nullptr);
  ASSERT_NE(noPages, nullptr);
  EXPECT_GT(Start(noPages, "Doc"), 0);
  EXPECT_LE(Escape(noPages, NEWFRAME, 0, nullptr, nullptr), 0);
  DeleteDC(noPages);
  EXPECT_EQ(testing_support::ReadFile(dir / "c.jnl"),
            "STARTDOC \"Doc\"\nNEWFRAME REFUSED\nABORTDOC\n");

  EXPECT_EQ(CreateDC("JOURNAL", "Journal", "d.jnl;BOGUS=1", nullptr), nullptr);
  EXPECT_EQ(CreateDC("JOURNAL", "Journal", "", nullptr), nullptr);
}

TEST_F(PrintingTest, UnknownDriverGivesNoContext) {
  EXPECT_EQ(CreateDC("NOSUCH", "Printer", "LPT1:", nullptr), nullptr);
  EXPECT_EQ(CreateDC(nullptr, "Printer", "LPT1:", nullptr), nullptr);
}

class RecordingDriver : public platform::PrinterDriver {
 public:
  explicit RecordingDriver(std::vector<std::string>& log) : log_(log) {}
  int DeviceCaps(int index) override {
    return index == VERTRES ? 500 : PrinterDriver::DeviceCaps(index);
  }
  int StartDoc(std::string_view name) override {
    log_.push_back("start " + std::string(name));
    return 1;
  }
  int NewFrame() override { return 1; }
  int EndDoc() override {
    log_.push_back("end");
    return 1;
  }
  void AbortDoc() override { log_.push_back("abort"); }
  bool TextOut(int x, int y, std::string_view text) override {
    log_.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::string(text));
    return true;
  }

 private:
  std::vector<std::string>& log_;
};

TEST_F(PrintingTest, RegisteredDriversArePickedByName) {
  std::vector<std::string> log;
  std::string device, port;
  platform::RegisterPrinterDriver("Test", [&](const std::string& d, const std::string& p) {
    device = d;
    port = p;
    return std::make_unique<RecordingDriver>(log);
  });
  HDC dc = CreateDC("TEST", "My Printer", "LPT1:", nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(device, "My Printer");
  EXPECT_EQ(port, "LPT1:");
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 500);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2400);
  Start(dc, "Transaction Registry");
  TextOut(dc, 510, 60, "Title", 5);
  MoveToEx(dc, 0, 0, nullptr);
  EXPECT_FALSE(LineTo(dc, 10, 10));  // a driver that draws only text refuses lines
  DeleteDC(dc);
  platform::UnregisterPrinterDriver("test");
  EXPECT_EQ(log, (std::vector<std::string>{"start Transaction Registry", "510,60 Title", "abort"}));
  EXPECT_EQ(CreateDC("TEST", "My Printer", "LPT1:", nullptr), nullptr);
  EXPECT_EQ(platform::LiveDeviceContexts(), 0);
}

TEST(ModulesTest, CustomControlsLoadUnlessMissing) {
  platform_test::FakePresenter presenter;
  EXPECT_GT(LoadLibrary("bwcc.dll"), 32u);
  EXPECT_GT(LoadLibrary("BWCC.DLL"), 32u);
  EXPECT_LE(LoadLibrary("other.dll"), 32u);
  platform::SetCustomControlsMissing(true);
  EXPECT_LE(LoadLibrary("bwcc.dll"), 32u);
  platform::SetCustomControlsMissing(false);
  const int before = platform::FreedModules();
  FreeLibrary(LoadLibrary("bwcc.dll"));
  EXPECT_EQ(platform::FreedModules(), before + 1);
}

TEST(CursorTest, SetCursorReturnsThePreviousAndReportsOnlyChanges) {
  platform_test::FakePresenter presenter;
  HCURSOR wait = LoadCursor(0, IDC_WAIT);
  HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(SetCursor(wait), wait);  // already the hourglass: nothing to show
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(presenter.events, (std::vector<std::string>{"cursor wait", "cursor restore"}));
}

TEST(HelpTest, TheHelpEngineReportsAMissingFile) {
  platform_test::FakePresenter presenter;
  testing_support::TempDir dir;
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  WinHelp(nullptr, "nohelp.hlp", HELP_INDEX, 0);
  testing_support::WriteFile(dir / "tlvx.hlp", "<html></html>");
  WinHelp(nullptr, "tlvx.hlp", HELP_INDEX, 0);
  std::filesystem::current_path(old);
  ASSERT_EQ(presenter.events.size(), 2u);
  EXPECT_EQ(presenter.events[0], "help nohelp.hlp||Cannot find the help file nohelp.hlp.");
  EXPECT_EQ(presenter.events[1], "help tlvx.hlp|" + (dir / "tlvx.hlp").string() + "|");
}

}  // namespace
