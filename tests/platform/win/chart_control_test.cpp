// The chart control: series set and cleared through its messages, kept in
// the model for presenters, each change told to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_presenter.h"
#include "platform/win/chart.h"
#include "platform/win/model.h"

namespace {

constexpr int kChart = 401;

class ChartControlTest : public ::testing::Test {
 protected:
  // Counts the series changes told to the presenter.
  class CountingPresenter : public platform_test::FakePresenter {
   public:
    int seriesChanges = 0;
    void Changed(platform::Window&, platform::Change what) override {
      if (what == platform::Change::Series) ++seriesChanges;
    }
  };
  CountingPresenter presenter;
  HWND dialog = platform::CreateDialogWindow("TESTDLG", nullptr);

  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendDlgItemMessage(dialog, kChart, message, w, l);
  }
  LRESULT Add(const char* name, const char* unit, const std::vector<CHARTPOINT>& points) {
    const CHARTSERIES series{name, unit, static_cast<int>(points.size()), points.data()};
    return Send(CHM_ADDSERIES, 0, reinterpret_cast<LPARAM>(&series));
  }
  platform::Window& Chart() { return *dialog->Child(kChart); }
};

TEST_F(ChartControlTest, HoldsNamedSeriesOfDatedValuesInTheirOrder) {
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(Chart().control, platform::ControlKind::Chart);
  const std::vector<CHARTPOINT> nav = {{20260314, 12.5}, {20260401, 12.8}, {20251231, 9.0}};
  EXPECT_EQ(Add("NAV", "$", nav), 0);
  EXPECT_EQ(Add("Return", "%", {}), 1);
  EXPECT_EQ(Send(CHM_GETSERIESCOUNT), 2);
  EXPECT_EQ(Send(CHM_GETPOINTCOUNT, 0), 3);
  EXPECT_EQ(Send(CHM_GETPOINTCOUNT, 1), 0);
  EXPECT_EQ(Send(CHM_GETPOINTCOUNT, 2), CH_ERR);
  EXPECT_EQ(Send(CHM_GETPOINTCOUNT, static_cast<WPARAM>(-1)), CH_ERR);

  const platform::ChartSeries& first = Chart().series.at(0);
  EXPECT_EQ(first.name, "NAV");
  EXPECT_EQ(first.unit, "$");
  ASSERT_EQ(first.points.size(), 3u);
  // Kept as given: the control neither sorts nor merges.
  EXPECT_EQ(first.points[2].date, 20251231);
  EXPECT_EQ(first.points[2].value, 9.0);
  EXPECT_EQ(Chart().series.at(1).name, "Return");
  EXPECT_EQ(presenter.seriesChanges, 2);
}

TEST_F(ChartControlTest, CopiesThePointsAndRefusesASeriesWithoutThem) {
  std::vector<CHARTPOINT> points = {{20260101, 1.0}};
  Add("Value", "$", points);
  points[0].value = 99;  // the caller's buffer is its own again
  EXPECT_EQ(Chart().series.at(0).points.at(0).value, 1.0);

  const CHARTSERIES missing{"Broken", "$", 3, nullptr};
  EXPECT_EQ(Send(CHM_ADDSERIES, 0, reinterpret_cast<LPARAM>(&missing)), CH_ERR);
  const CHARTSERIES negative{"Broken", "$", -1, points.data()};
  EXPECT_EQ(Send(CHM_ADDSERIES, 0, reinterpret_cast<LPARAM>(&negative)), CH_ERR);
  EXPECT_EQ(Send(CHM_ADDSERIES, 0, 0), CH_ERR);
  EXPECT_EQ(Send(CHM_GETSERIESCOUNT), 1);
}

TEST_F(ChartControlTest, ResetRemovesEverySeries) {
  Add("Value", "$", {{20260101, 1.0}});
  Add("Invested", "$", {{20260101, 1.0}});
  EXPECT_EQ(Send(CHM_RESETCONTENT), 0);
  EXPECT_EQ(Send(CHM_GETSERIESCOUNT), 0);
  EXPECT_TRUE(Chart().series.empty());
  EXPECT_EQ(presenter.seriesChanges, 3);
  // Other controls do not take the chart's messages.
  EXPECT_EQ(SendDlgItemMessage(dialog, 202, CHM_GETSERIESCOUNT, 0, 0), 0);
}

}  // namespace
