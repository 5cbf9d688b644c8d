// Pictures of the main window and of every dialog as the desktop shows
// them, written as PNG files under the build tree (qt_screenshots beside the
// test program) for people to look at; each is checked against its
// template's size and the main window against its picture.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <filesystem>
#include <map>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/qt_presenter.h"
#include "platform/win/resources.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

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
  QImage image;
  QSize expected;
};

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
    image.save(QString::fromStdString((out / (name + ".png")).string()));
    shots[name] = {image.scaled(w->size()), QSize(t->cx * 2, t->cy * 2)};
  };
  QImage mainShot, smallShot;
  QSize mainClient, smallClient;
  QImage fileDialogShot;
  QStringList fileFilters;
  std::string fileDirectory;
  Steps steps;
  steps
      .Then([&] {
        platform::qt::MainWindowWidget* main = presenter.mainWidget();
        ASSERT_NE(main, nullptr);
        main->client()->resize(640, 400);
        mainClient = main->client()->size();
        mainShot = main->client()->grab().toImage();
        main->grab().save(QString::fromStdString((out / "MAIN.png").string()));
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
        fileDirectory = files->directory().absolutePath().toStdString();
        fileDialogShot = files->grab().toImage();
        fileDialogShot.save(QString::fromStdString((out / "FILEOPEN.png").string()));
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
        box->grab().save(QString::fromStdString((out / "MESSAGEBOX.png").string()));
        qt_testing::AnswerMessageBox(IDNO);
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
    EXPECT_EQ(it->second.image.size(), it->second.expected) << name;
    EXPECT_GT(FaceShare(it->second.image), 0.25) << name << " lacks the grey dialog face";
  }
  // The file dialog lists the fund files of the current directory.
  EXPECT_EQ(fileFilters, QStringList{QStringLiteral("Fund files (!*.dbf)")});
  EXPECT_EQ(fileDirectory, dir.path().string());

  // The main window: cyan, with its picture centred, clipped when smaller.
  const QImage picture = platform::qt::BitmapImage("KDXBMP");
  ASSERT_EQ(picture.size(), QSize(375, 200));
  ASSERT_EQ(mainShot.size() / mainShot.devicePixelRatio(), mainClient);
  EXPECT_EQ(mainShot.pixel(2, 2), qRgb(0, 255, 255));
  const int x = (mainClient.width() - 375) / 2, y = (mainClient.height() - 200) / 2;
  for (QPoint p : {QPoint(10, 10), QPoint(187, 100), QPoint(300, 150)}) {
    EXPECT_EQ(mainShot.pixel(x + p.x(), y + p.y()), picture.pixel(p)) << p.x() << "," << p.y();
  }
  const int sx = (smallClient.width() - 375) / 2, sy = (smallClient.height() - 200) / 2;
  ASSERT_LT(sx, 0);
  EXPECT_EQ(smallShot.pixel(0, 0), picture.pixel(-sx, -sy));
  EXPECT_EQ(smallShot.pixel(150, 75), picture.pixel(150 - sx, 75 - sy));
}

}  // namespace
