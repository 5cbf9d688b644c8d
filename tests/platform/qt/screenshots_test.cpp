// Pictures of the main window and of every dialog as the desktop shows
// them, written as PNG files under the build tree (qt_screenshots beside the
// test program) for people to look at; each is checked against its
// template's size and the main window against its picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPixmap>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "platform/qt/chart_view.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/qt_presenter.h"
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
      .Then([&] { qt_testing::ChooseMenu(presenter, 108); })
      .Then([&] { grabDialog("ABOUTDLG"); })
      .Then([&] { qt_testing::ClickControl(presenter, 853); })
      .Then([&] { grabDialog("DODLG"); })
      .Then([&] { qt_testing::ClickControl(presenter, 1); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  for (const char* name : {"FUNDLIST", "NEWFUND", "NEWNAV", "TRANSLIST", "TRANSFORM", "GRAPHDLG",
                           "ABOUTDLG", "DODLG"}) {
    auto it = shots.find(name);
    ASSERT_NE(it, shots.end()) << name << " was not shown";
    EXPECT_EQ(it->second.image.size() / it->second.image.devicePixelRatio(), it->second.expected)
        << name;
    EXPECT_GT(FaceShare(it->second.image), 0.25) << name << " lacks the grey dialog face";
  }
  ExpectTheLookOfTheTemplates(shots);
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
// wobble, and a withdrawal now and then.
void MakeHistoryBooks(const std::filesystem::path& dir) {
  for (int fund = 0; fund < 2; ++fund) {
    const std::string stem = fund == 0 ? "income" : "growth";
    std::vector<testing_support::TestTrade> trades;
    double nav = 10, shares = 0;
    for (int month = 0; month < 48; ++month) {
      nav = std::round((nav * (1.006 + fund * 0.004) + ((month * 7 + fund) % 5 - 2) * 0.08) * 100) /
            100;
      const bool out = month % 11 == 10;
      const double dollars = out ? 300 : 200 + 25 * (month % 4);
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

TEST(QtScreenshots, PerformanceAndChart) {
  testing_support::TempDir dir;
  MakeHistoryBooks(dir.path());
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  const std::filesystem::path out = qt_testing::ArtefactDir();
  QImage performance, chartShot;
  int figureRows = 0;
  qreal fullSpan = 0, wheelSpan = 0, keySpan = 0, resetSpan = 0;
  QString hover;
  std::vector<std::pair<int, std::size_t>> lines;  // points in Qt, points in the model
  auto span = [](platform::qt::ChartView* view) {
    for (QAbstractAxis* axis : view->chart()->axes(Qt::Horizontal)) {
      if (auto* dates = qobject_cast<QDateTimeAxis*>(axis)) {
        return static_cast<qreal>(dates->min().msecsTo(dates->max()));
      }
    }
    return qreal(0);
  };
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 130); })
      .Then([&] {
        platform::qt::DialogWidget* w = presenter.activeDialogWidget();
        ASSERT_NE(w, nullptr);
        performance = w->grab().toImage();
        performance.save(QString::fromStdString((out / "PERFDLG.png").string()));
        auto* list = qobject_cast<QListWidget*>(qt_testing::ControlOfActiveDialog(presenter, 1302));
        ASSERT_NE(list, nullptr);
        figureRows = list->count();
        qt_testing::ClickControl(presenter, 1);
      })
      .Then([&] { qt_testing::ChooseMenu(presenter, 131); })
      .Then([&] {
        auto* funds =
            qobject_cast<QListWidget*>(qt_testing::ControlOfActiveDialog(presenter, 1311));
        ASSERT_NE(funds, nullptr);
        funds->setCurrentRow(1);  // the fund income, as a click chooses it
      })
      .Then([&] {
        platform::qt::DialogWidget* w = presenter.activeDialogWidget();
        ASSERT_NE(w, nullptr);
        auto* view = qobject_cast<platform::qt::ChartView*>(w->control(1312));
        ASSERT_NE(view, nullptr);
        const platform::Window* model = w->model().Child(1312);
        for (std::size_t i = 0; i < model->series.size(); ++i) {
          auto* line =
              qobject_cast<QLineSeries*>(view->chart()->series().value(static_cast<int>(i)));
          lines.emplace_back(line != nullptr ? line->count() : -1, model->series[i].points.size());
        }
        chartShot = w->grab().toImage();
        chartShot.save(QString::fromStdString((out / "CHARTDLG.png").string()));
        const platform::ChartSeries& value = model->series.at(0);
        const CHARTPOINT& p = value.points.at(10);
        hover = view->HoverText(0, QPointF(platform::qt::ChartDateMsecs(p.date) + 3600000.0, 0));
        fullSpan = span(view);
        const QPointF centre = view->chart()->plotArea().center();
        QWheelEvent wheel(centre, view->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        wheelSpan = span(view);
        qt_testing::PressKey(view, Qt::Key_Plus);
        keySpan = span(view);
        qt_testing::PressKey(view, Qt::Key_Home);
        resetSpan = span(view);
        qt_testing::ClickControl(presenter, 1);
      });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  EXPECT_EQ(performance.size() / performance.devicePixelRatio(), QSize(976, 452));
  EXPECT_EQ(figureRows, 3);  // two funds and the total
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& [shown, held] : lines) {
    EXPECT_EQ(static_cast<std::size_t>(shown), held);
    EXPECT_GT(held, 40u);
  }
  EXPECT_TRUE(hover.startsWith(QStringLiteral("Value\n2022-11-15: $"))) << hover.toStdString();
  // The wheel and the keyboard zoom into the dates a quarter each; Home shows all.
  EXPECT_NEAR(wheelSpan, fullSpan / 1.25, fullSpan * 0.01);
  EXPECT_NEAR(keySpan, wheelSpan / 1.25, fullSpan * 0.01);
  EXPECT_NEAR(resetSpan, fullSpan, fullSpan * 0.001);
  // Lines in many colours on the chart, not an empty frame.
  std::set<QRgb> colours;
  for (int y = 20; y < 400; y += 3) {
    for (int x = 200; x < 900; x += 3) colours.insert(chartShot.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 20u);
}
