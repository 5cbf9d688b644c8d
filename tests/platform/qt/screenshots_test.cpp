// Pictures of the main window and of every dialog as the desktop shows
// them, written as PNG files under the build tree (qt_screenshots beside the
// test program) for people to look at; each is checked against its
// template's size and the main window against its picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/qt/chart_view.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/row_list_view.h"
#include "platform/win/resources.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "screenshot_measures.h"
#include "support/replay_harness.h"
#include "support/test_books.h"

namespace {

using qt_testing::Steps;

// Share of pixels in the dialog face's grey (texture marks aside).
double FaceShare(const QImage& image) {
  int face = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == qRgb(192, 192, 192)) ++face;
    }
  }
  return static_cast<double>(face) / (image.width() * image.height());
}

struct Shot {
  QImage image;  // in device pixels
  QSize expected;
};

// Files of a 200 % run are kept beside those of a 100 % one.
std::string Suffix(const QImage& image) {
  return image.devicePixelRatio() > 1 ? "@2x" : "";
}

// A control's rectangle in the dialog, in logical pixels (2 per unit).
QRect Units(int x, int y, int cx, int cy) {
  return QRect(x * 2, y * 2, cx * 2, cy * 2);
}

using qt_testing::InkBox;

// What the template's geometry asks of the drawing, measured on the pixels.
void ExpectTheLookOfTheTemplates(const std::map<std::string, Shot>& shots) {
  // A label's text stands on the same line as the text of the edit beside
  // it, both at the template's row.
  const QImage& form = shots.at("TRANSFORM").image;
  const qreal dpr = form.devicePixelRatio();
  for (int row : {61, 75, 89}) {
    const QRect label = InkBox(form, Units(25, row, 31, 8));
    const QRect field = InkBox(form, Units(77, row, 91, 12).adjusted(4, 4, -4, -4));
    ASSERT_FALSE(label.isEmpty()) << row;
    ASSERT_FALSE(field.isEmpty()) << row;
    EXPECT_LE(std::abs(label.bottom() - field.bottom()), 1)
        << "row " << row << ": label baseline " << label.bottom() << ", field " << field.bottom();
  }

  // Texts in a panel keep clear of its edges: at least 2 pixels of face
  // between the bevel and the ink.
  const QImage& registry = shots.at("TRANSLIST").image;
  struct InPanel {
    QRect text, panel;
    bool right;
  };
  for (const InPanel& p : {InPanel{Units(8, 152, 49, 8), Units(5, 150, 84, 12), false},
                           InPanel{Units(91, 152, 45, 8), Units(90, 150, 93, 12), false},
                           InPanel{Units(185, 152, 46, 8), Units(184, 150, 109, 12), false},
                           InPanel{Units(58, 152, 29, 8), Units(5, 150, 84, 12), true},
                           InPanel{Units(138, 152, 44, 8), Units(90, 150, 93, 12), true},
                           InPanel{Units(234, 152, 54, 8), Units(184, 150, 109, 12), true}}) {
    const QRect ink = InkBox(registry, p.text);
    const QRect panel = qt_testing::DeviceRect(registry, p.panel);
    ASSERT_FALSE(ink.isEmpty());
    const int gap = p.right ? panel.right() - qRound(dpr) - ink.right()
                            : ink.left() - panel.left() - qRound(dpr);
    EXPECT_GE(gap, qRound(2 * dpr)) << (p.right ? "right" : "left") << " text at " << p.text.x()
                                    << "," << p.text.y() << ": gap " << gap;
  }
  // Growth and Grand Totals side by side, their top edges in one line.
  const int growthTop = qt_testing::FirstRowOf(registry, 70 * 2, 106 * 2, QColor(128, 128, 128));
  const int totalsTop = qt_testing::FirstRowOf(registry, 225 * 2, 106 * 2, QColor(128, 128, 128));
  EXPECT_EQ(growthTop, totalsTop);

  // The Cancel face: its red cross and its word clear of the button's
  // edges, 4 pixels of face inside the rim and bevel (3 pixels).
  const QImage& newFund = shots.at("NEWFUND").image;
  const QRect cancel = Units(85, 68, 32, 20);
  const QRect cancelDevice = qt_testing::DeviceRect(newFund, cancel);
  const QRect cross = InkBox(newFund, cancel, qt_testing::IsRed);
  const QRect word = InkBox(newFund, cancel.adjusted(4, 4, -4, -4));
  ASSERT_FALSE(cross.isEmpty());
  ASSERT_FALSE(word.isEmpty());
  EXPECT_GE(cross.left() - cancelDevice.left(), qRound(7 * dpr)) << "cross at " << cross.left();
  EXPECT_GE(cancelDevice.right() - word.right(), qRound(7 * dpr))
      << "word ends at " << word.right();
}

// The History and Restore Backup dialogs: their notes and rows end short of
// the edges that would cut them, their buttons' words clear of the rims.
void ExpectTheHistoryDialogsUncut(const std::map<std::string, Shot>& shots) {
  struct Fit {
    const char* dialog;
    QRect text;    // where the text may stand
    int gap;       // device pixels of room it keeps at its end, at 100 %
    bool centred;  // and at its start (a left text starts at its edge)
  };
  for (const Fit& f : {Fit{"HISTORY", Units(6, 6, 288, 8), 2, false},
                       Fit{"HISTORY", Units(6, 18, 288, 116).adjusted(2, 2, -2, -2), 2, false},
                       Fit{"HISTORY", Units(84, 142, 52, 20).adjusted(4, 4, -4, -4), 3, true},
                       Fit{"RESTORE", Units(6, 6, 328, 8), 2, false},
                       Fit{"RESTORE", Units(104, 142, 40, 20).adjusted(4, 4, -4, -4), 3, true}}) {
    const QImage& image = shots.at(f.dialog).image;
    const qreal dpr = image.devicePixelRatio();
    const QRect ink = InkBox(image, f.text);
    const QRect room = qt_testing::DeviceRect(image, f.text);
    ASSERT_FALSE(ink.isEmpty()) << f.dialog << " text at " << f.text.x() << "," << f.text.y();
    if (f.centred) {
      EXPECT_GE(ink.left() - room.left(), qRound(f.gap * dpr)) << f.dialog << " at " << f.text.y();
    }
    EXPECT_GE(room.right() - ink.right(), qRound(f.gap * dpr))
        << f.dialog << " at " << f.text.y() << ": ink ends at " << ink.right() << " of "
        << room.right();
  }
}

// A long message wraps at a readable width, its lines filled alike rather
// than one word left alone on the last.
void ExpectAReadableNote(const QImage& shot, QSize size, QRect text) {
  ASSERT_FALSE(shot.isNull());
  EXPECT_LE(size.width(), 520) << "the box is " << size.width() << " pixels wide";
  const std::vector<QRect> lines = qt_testing::InkLines(shot, text);
  ASSERT_GE(lines.size(), 2u);
  const int first = lines.front().width(), last = lines.back().width();
  EXPECT_GE(last * 2, first) << "first line " << first << " pixels, last " << last;
}

TEST(QtScreenshots, MainWindowAndEveryDialog) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  std::filesystem::copy_file(
      std::filesystem::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx/two_accounts.qfx",
      dir / "download.qfx");
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  const std::filesystem::path out = qt_testing::ArtefactDir();
  std::map<std::string, Shot> shots;
  auto grabDialog = [&](const std::string& name) {
    platform::qt::DialogWidget* w = presenter.activeDialogWidget();
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->model().templateName, name);
    const platform::DialogTemplate* t = ProgramResources().FindDialog(name);
    ASSERT_NE(t, nullptr);
    QImage image = w->grab().toImage();
    image.save(QString::fromStdString((out / (name + Suffix(image) + ".png")).string()));
    shots[name] = {image, QSize(t->cx * 2, t->cy * 2)};
  };
  QImage mainShot, smallShot;
  QSize mainClient, smallClient;
  QImage fileDialogShot, noteShot;
  QSize noteSize;
  QRect noteText;
  QStringList fileFilters;
  std::string fileDialogFolder;
  Steps steps;
  steps
      .Then([&] {
        platform::qt::MainWindowWidget* main = presenter.mainWidget();
        ASSERT_NE(main, nullptr);
        main->client()->resize(640, 400);
        mainClient = main->client()->size();
        mainShot = main->client()->grab().toImage();
        main->grab().save(
            QString::fromStdString((out / ("MAIN" + Suffix(mainShot) + ".png")).string()));
        main->client()->resize(300, 150);
        smallClient = main->client()->size();
        smallShot = main->client()->grab().toImage();
        main->client()->resize(640, 400);
      })
      .Then([&] { qt_testing::ChooseMenu(presenter, 103); })
      .Then([&] { grabDialog("FUNDLIST"); })
      .Then([&] { qt_testing::ClickControl(presenter, 203); })
      .Then([&] { grabDialog("NEWFUND"); })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      .Then([&] { qt_testing::ClickControl(presenter, 204); })
      .Then([&] { grabDialog("NEWNAV"); })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 101); })
      .Then([&] {
        auto* files = qobject_cast<QFileDialog*>(qt_testing::ActiveModal());
        ASSERT_NE(files, nullptr);
        files->resize(560, 360);
        // What the dialog lists it reads from a thread of its own, so the rows
        // are not there yet: check what it lists by instead.
        fileFilters = files->nameFilters();
        fileDialogFolder = files->directory().absolutePath().toStdString();
        fileDialogShot = files->grab().toImage();
        fileDialogShot.save(QString::fromStdString(
            (out / ("FILEOPEN" + Suffix(fileDialogShot) + ".png")).string()));
        qt_testing::AnswerFileDialog("!income.dbf");
      })
      .Then([&] { grabDialog("TRANSLIST"); })
      .Then([&] { qt_testing::ClickControl(presenter, 608); })
      .Then([&] { grabDialog("TRANSFORM"); })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      .Then([&] { qt_testing::ClickControl(presenter, 607); })
      .Then([&] { grabDialog("GRAPHDLG"); })
      .Then([&] { qt_testing::ClickControl(presenter, 1); })
      .Then([&] { qt_testing::ClickControl(presenter, 202); })
      .Then([&] {
        QWidget* box = qt_testing::ActiveModal();
        ASSERT_NE(box, nullptr);
        const QImage question = box->grab().toImage();
        question.save(
            QString::fromStdString((out / ("MESSAGEBOX" + Suffix(question) + ".png")).string()));
        qt_testing::AnswerMessageBox(IDYES);
      })
      .Then([&] {
        // The note after a deletion: a long text, wrapped.
        QWidget* box = qt_testing::ActiveModal();
        ASSERT_NE(box, nullptr);
        noteShot = box->grab().toImage();
        noteSize = box->size();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("message_text"))) {
          noteText = label->geometry();
        }
        noteShot.save(
            QString::fromStdString((out / ("NOTEBOX" + Suffix(noteShot) + ".png")).string()));
        qt_testing::AnswerMessageBox(IDOK);
      })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      // A statement of several securities and accounts, into !growth.dbf.
      .Then([&] { qt_testing::ChooseMenu(presenter, 120); })
      .Then([&] { qt_testing::AnswerFileDialog("!growth.dbf"); })
      .Then([&] { qt_testing::AnswerFileDialog("download.qfx"); })
      .Then([&] {
        // The income fund's rows: a purchase and a reinvestment in columns.
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 831));
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(1);
      })
      .Then([&] { grabDialog("OFXIMPORT"); })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      // The books' operations (they were made through the program) and
      // the day's automatic backup.
      .Then([&] { qt_testing::ChooseMenu(presenter, 142); })
      .Then([&] { grabDialog("HISTORY"); })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 123); })
      .Then([&] { grabDialog("RESTORE"); })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 108); })
      .Then([&] { grabDialog("ABOUTDLG"); })
      .Then([&] { qt_testing::ClickControl(presenter, 853); })
      .Then([&] { grabDialog("DODLG"); })
      .Then([&] { qt_testing::ClickControl(presenter, 1); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  for (const char* name : {"FUNDLIST", "NEWFUND", "NEWNAV", "TRANSLIST", "TRANSFORM", "GRAPHDLG",
                           "OFXIMPORT", "HISTORY", "RESTORE", "ABOUTDLG", "DODLG"}) {
    auto it = shots.find(name);
    ASSERT_NE(it, shots.end()) << name << " was not shown";
    EXPECT_EQ(it->second.image.size() / it->second.image.devicePixelRatio(), it->second.expected)
        << name;
    EXPECT_GT(FaceShare(it->second.image), 0.25) << name << " lacks the grey dialog face";
  }
  ExpectTheLookOfTheTemplates(shots);
  ExpectTheHistoryDialogsUncut(shots);
  ExpectAReadableNote(noteShot, noteSize, noteText);

  // The file dialog lists the fund files of the current directory.
  EXPECT_EQ(fileFilters, QStringList{QStringLiteral("Fund files (!*.dbf)")});
  EXPECT_EQ(fileDialogFolder, dir.path().string());

  // The main window: cyan, with its picture centred, clipped when smaller.
  // At 200 % the picture is drawn twice as large: compared with it scaled so.
  const QImage picture = platform::qt::BitmapImage("KDXBMP");
  ASSERT_EQ(picture.size(), QSize(375, 200));
  ASSERT_EQ(mainShot.size() / mainShot.devicePixelRatio(), mainClient);
  const qreal dpr = mainShot.devicePixelRatio();
  const QImage drawn = dpr > 1 ? picture.scaled(picture.size() * dpr, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation)
                               : picture;
  const int tolerance = dpr > 1 ? 40 : 0;
  auto same = [tolerance](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
  };
  auto at = [dpr](const QImage& image, int x, int y) {
    return image.pixel(qRound(x * dpr), qRound(y * dpr));
  };
  EXPECT_EQ(at(mainShot, 2, 2), qRgb(0, 255, 255));
  const int x = (mainClient.width() - 375) / 2, y = (mainClient.height() - 200) / 2;
  for (QPoint p : {QPoint(10, 10), QPoint(187, 100), QPoint(300, 150)}) {
    EXPECT_TRUE(same(at(mainShot, x + p.x(), y + p.y()), at(drawn, p.x(), p.y())))
        << p.x() << "," << p.y();
  }
  const int sx = (smallClient.width() - 375) / 2, sy = (smallClient.height() - 200) / 2;
  ASSERT_LT(sx, 0);
  EXPECT_TRUE(same(at(smallShot, 0, 0), at(drawn, -sx, -sy)));
  EXPECT_TRUE(same(at(smallShot, 150, 75), at(drawn, 150 - sx, 75 - sy)));
}

}  // namespace

namespace {

// Two funds bought every month for four years at a NAV that rises with a
// wobble, and a withdrawal now and then; growth takes a large deposit once.
void MakeHistoryBooks(const std::filesystem::path& dir) {
  for (int fund = 0; fund < 2; ++fund) {
    const std::string stem = fund == 0 ? "income" : "growth";
    std::vector<testing_support::TestTrade> trades;
    double nav = 10, shares = 0;
    for (int month = 0; month < 48; ++month) {
      nav = std::round((nav * (1.006 + fund * 0.004) + ((month * 7 + fund) % 5 - 2) * 0.08) * 100) /
            100;
      const bool out = month % 11 == 10;
      const double dollars = out ? 300 : fund == 1 && month == 30 ? 4000 : 200 + 25 * (month % 4);
      const double s = std::round(dollars / nav * 1000) / 1000;
      shares = std::round((shares + (out ? -s : s)) * 1000) / 1000;
      char date[16];
      std::snprintf(date, sizeof date, "%02d/15/%02d", month % 12 + 1, 22 + month / 12);
      trades.push_back({date, dollars, nav, s, out ? "Withdraw" : "Deposit"});
    }
    testing_support::WriteFund(dir, stem, nav, shares, "+");
    testing_support::WriteTrades(dir, stem, trades, true);
  }
}

}  // namespace

// The colour of a line on the picture: near the series' own, whatever the
// antialiasing mixed into it.
bool NearColour(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue()) <
         90;
}

// What the chart shows, measured on it: the span, its axes and their labels,
// the step of a deposit on the picture, the hover after a real mouse move.
struct ChartSeen {
  qint64 first = 0, last = 0;                      // the dates shown
  qint64 allFirst = 0;                             // with "All"
  std::vector<Qt::Alignment> mainAxes, panelAxes;  // vertical ones
  QStringList dollarLabels, returnLabels, dateLabels;
  std::vector<double> dateTicks;
  int stepRows = 0, stepRun = 0;  // rows of the step, and of them in the line's colour
  bool tipShown = false;
  QString tip;
  LONG marked = 0;
  LONG pointed = 0;  // the day pointed at
  qreal fullSpan = 0, wheelSpan = 0, keySpan = 0, resetSpan = 0;
  QImage picture;
};

void LookAtTheChart(platform::qt::DialogWidget* w, ChartSeen& seen) {
  auto* view = qobject_cast<platform::qt::ChartView*>(w->control(1312));
  ASSERT_NE(view, nullptr);
  const platform::Window* model = w->model().Child(1312);
  ASSERT_EQ(model->series.size(), 4u);
  QChart* chart = view->chart();
  std::tie(seen.first, seen.last) = view->DatesShown();
  for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) seen.mainAxes.push_back(axis->alignment());
  for (QAbstractAxis* axis : view->panelChart()->axes(Qt::Vertical))
    seen.panelAxes.push_back(axis->alignment());
  for (QAbstractAxis* axis : chart->axes()) {
    auto* labels = qobject_cast<QCategoryAxis*>(axis);
    ASSERT_NE(labels, nullptr);
    if (axis->alignment() == Qt::AlignLeft) seen.dollarLabels = labels->categoriesLabels();
    if (axis->alignment() == Qt::AlignRight) seen.returnLabels = labels->categoriesLabels();
    if (axis->alignment() == Qt::AlignBottom) {
      seen.dateLabels = labels->categoriesLabels();
      for (const QString& l : seen.dateLabels) seen.dateTicks.push_back(labels->endValue(l));
    }
  }
  seen.picture = view->mainView()->grab().toImage();
  const qreal dpr = seen.picture.devicePixelRatio();

  // The largest step of Net invested: two points of one date.
  const platform::ChartSeries& invested = model->series.at(1);
  auto* investedLine = qobject_cast<QLineSeries*>(chart->series().value(1));
  ASSERT_NE(investedLine, nullptr);
  std::size_t largest = 0;
  for (std::size_t i = 1; i < invested.points.size(); ++i) {
    const CHARTPOINT a = invested.points[i - 1], b = invested.points[i];
    const double size = a.date == b.date ? std::abs(a.value - b.value) : 0;
    if (size > 0 && (largest == 0 || size > std::abs(invested.points[largest - 1].value -
                                                     invested.points[largest].value)))
      largest = i;
  }
  ASSERT_GT(largest, 0u);
  {
    const CHARTPOINT a = invested.points[largest - 1], b = invested.points[largest];
    const qreal x = static_cast<qreal>(platform::qt::ChartDateMsecs(a.date));
    const QPointF from = chart->mapToPosition(QPointF(x, a.value), investedLine);
    const QPointF to = chart->mapToPosition(QPointF(x, b.value), investedLine);
    const int top = qRound(std::min(from.y(), to.y()) * dpr) + 1;
    const int bottom = qRound(std::max(from.y(), to.y()) * dpr) - 1;
    for (int y = top; y <= bottom; ++y) {
      ++seen.stepRows;
      bool found = false;
      for (int dx = -2; dx <= 2 && !found; ++dx) {
        found = NearColour(seen.picture.pixelColor(qRound(from.x() * dpr) + dx, y),
                           investedLine->color());
      }
      if (found) ++seen.stepRun;
    }
  }

  // The pointer moved over the plot, on the day of the Value line's 40th point.
  const platform::ChartSeries& value = model->series.at(0);
  seen.pointed = value.points.at(40).date;
  const QPointF at = chart->mapToPosition(
      QPointF(static_cast<qreal>(platform::qt::ChartDateMsecs(seen.pointed)) + 3600000.0,
              value.points.at(40).value),
      chart->series().value(0));
  QWidget* viewport = view->mainView()->viewport();
  QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  seen.tipShown = QToolTip::isVisible();
  seen.tip = QToolTip::text();
  seen.marked = view->MarkedDay();

  auto span = [view] {
    return static_cast<qreal>(view->DatesShown().second - view->DatesShown().first);
  };
  seen.fullSpan = span();
  const QPointF centre = chart->plotArea().center();
  QWheelEvent wheel(centre, viewport->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  seen.wheelSpan = span();
  qt_testing::PressKey(view, Qt::Key_Plus);
  seen.keySpan = span();
  qt_testing::PressKey(view, Qt::Key_Home);
  seen.resetSpan = span();
}

TEST(QtScreenshots, PerformanceAndChart) {
  testing_support::TempDir dir;
  MakeHistoryBooks(dir.path());
  // A NAV history that reaches years back before the first purchase.
  for (int year = 15; year < 22; ++year)
    testing_support::WriteNav(dir.path(), "growth", "06/30/" + std::to_string(year), 8 + year % 3);
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  const std::filesystem::path out = qt_testing::ArtefactDir();
  QImage performance, chartShot;
  int figureRows = 0;
  ChartSeen seen;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 130); })
      .Then([&] {
        platform::qt::DialogWidget* w = presenter.activeDialogWidget();
        ASSERT_NE(w, nullptr);
        performance = w->grab().toImage();
        performance.save(
            QString::fromStdString((out / ("PERFDLG" + Suffix(performance) + ".png")).string()));
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 1302));
        ASSERT_NE(list, nullptr);
        figureRows = list->count();
        qt_testing::ClickControl(presenter, 1);
      })
      .Then([&] { qt_testing::ChooseMenu(presenter, 131); })
      .Then([&] {
        auto* funds = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 1311));
        ASSERT_NE(funds, nullptr);
        funds->setCurrentRow(1);  // the fund growth, as a click chooses it
      })
      .Then([&] {
        platform::qt::DialogWidget* w = presenter.activeDialogWidget();
        ASSERT_NE(w, nullptr);
        chartShot = w->grab().toImage();
        chartShot.save(
            QString::fromStdString((out / ("CHARTDLG" + Suffix(chartShot) + ".png")).string()));
        LookAtTheChart(w, seen);
        qt_testing::ClickControl(presenter, 1318);  // All
      })
      .Then([&] {
        auto* view = qobject_cast<platform::qt::ChartView*>(
            qt_testing::ControlOfActiveDialog(presenter, 1312));
        ASSERT_NE(view, nullptr);
        seen.allFirst = view->DatesShown().first;

        qt_testing::ClickControl(presenter, 1);
      });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  EXPECT_EQ(performance.size() / performance.devicePixelRatio(), QSize(976, 452));
  EXPECT_EQ(figureRows, 3);  // two funds and the total
  auto day = [](qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).date(); };
  // The holding period first: from the first deposit (01/15/22), a few
  // days of margin before it; "All" goes back to the NAV history's start.
  EXPECT_LE(day(seen.first), QDate(2022, 1, 15));
  EXPECT_GT(day(seen.first), QDate(2021, 12, 1));
  EXPECT_LE(day(seen.allFirst), QDate(2015, 6, 30));
  // At most one value axis a side: dollars left, the return right, the NAV
  // in its panel.
  EXPECT_EQ(seen.mainAxes, (std::vector<Qt::Alignment>{Qt::AlignLeft, Qt::AlignRight}));
  EXPECT_EQ(seen.panelAxes, std::vector<Qt::Alignment>{Qt::AlignLeft});
  // Dollars as $12,000, returns in per cent, dates on month or year starts.
  const QRegularExpression dollars(QStringLiteral("^\\$\\d{1,3}(,\\d{3})*$"));
  ASSERT_GE(seen.dollarLabels.size(), 3);
  bool thousands = false;
  for (const QString& label : seen.dollarLabels) {
    EXPECT_TRUE(dollars.match(label).hasMatch()) << label.toStdString();
    thousands = thousands || label.contains(QLatin1Char(','));
  }
  EXPECT_TRUE(thousands) << seen.dollarLabels.join(QLatin1Char(' ')).toStdString();
  ASSERT_GE(seen.returnLabels.size(), 3);
  for (const QString& label : seen.returnLabels)
    EXPECT_TRUE(label.endsWith('%')) << label.toStdString();
  ASSERT_GE(seen.dateLabels.size(), 3);
  for (double tick : seen.dateTicks) {
    EXPECT_EQ(day(static_cast<qint64>(tick)).day(), 1)
        << day(static_cast<qint64>(tick)).toString().toStdString();
  }
  // The deposit's step stands upright on the picture, in the line's colour.
  EXPECT_GT(seen.stepRows, 3);
  EXPECT_GE(seen.stepRun * 10, seen.stepRows * 8) << seen.stepRun << " of " << seen.stepRows;
  // A real mouse move over the plot: a tool tip with the date and every
  // series' value on it, and the day marked.
  EXPECT_TRUE(seen.tipShown);
  EXPECT_EQ(seen.marked, seen.pointed);
  const QString date = QDate(seen.pointed / 10000, seen.pointed / 100 % 100, seen.pointed % 100)
                           .toString(QStringLiteral("yyyy-MM-dd"));
  EXPECT_TRUE(seen.tip.startsWith(date + QStringLiteral("\nValue: $"))) << seen.tip.toStdString();
  for (const char* name : {"\nNet invested: $", "\nNAV: $", "\nMoney-weighted return: "}) {
    EXPECT_TRUE(seen.tip.contains(QLatin1String(name))) << seen.tip.toStdString();
  }
  // The wheel and the keyboard zoom into the dates a quarter each; Home shows
  // the span chosen again.
  EXPECT_NEAR(seen.wheelSpan, seen.fullSpan / 1.25, seen.fullSpan * 0.01);
  EXPECT_NEAR(seen.keySpan, seen.wheelSpan / 1.25, seen.fullSpan * 0.01);
  EXPECT_NEAR(seen.resetSpan, seen.fullSpan, seen.fullSpan * 0.001);
  // Lines in many colours on the chart, not an empty frame.
  std::set<QRgb> colours;
  const qreal dpr = chartShot.devicePixelRatio();
  for (int y = 20; y < 400; y += 3) {
    for (int x = 200; x < 900; x += 3)
      colours.insert(chartShot.pixel(qRound(x * dpr), qRound(y * dpr)));
  }
  EXPECT_GT(colours.size(), 20u);
}
