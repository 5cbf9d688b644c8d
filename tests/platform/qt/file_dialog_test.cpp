// The desktop's file dialog as the program asks for it: its title, the
// files it offers, and for a file to write the name proposed in its folder.
#include <gtest/gtest.h>

#include <QFileDialog>

#include "platform/qt/file_open_dialog.h"
#include "platform/win/presenter.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

TEST(QtFileDialog, AFileToWriteIsProposedInItsFolderAndOffersItsFiles) {
  qt_testing::EnsureApplication();
  testing_support::TempDir dir;
  platform::FileDialogRequest request;
  request.pattern = "*.pdf";
  request.title = "Save the Report as PDF";
  request.filterName = "PDF files";
  request.save = true;
  request.proposed = (dir / "Fund Overviews 2026-12-22.pdf").string();
  QFileDialog dialog;
  platform::qt::PrepareFileDialog(dialog, request);
  EXPECT_EQ(dialog.windowTitle(), "Save the Report as PDF");
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
  EXPECT_EQ(dialog.nameFilters(), QStringList{"PDF files (*.pdf)"});
  EXPECT_EQ(dialog.defaultSuffix(), "pdf");
  EXPECT_EQ(dialog.directory().absolutePath().toStdString(),
            std::filesystem::canonical(dir.path()).string());
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_TRUE(dialog.selectedFiles().first().endsWith("/Fund Overviews 2026-12-22.pdf"));

  platform::FileDialogRequest open;
  open.pattern = "*.csv";
  open.title = "Import: Choose the CSV File";
  open.filterName = "CSV files";
  QFileDialog files;
  platform::qt::PrepareFileDialog(files, open);
  EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(files.windowTitle(), "Import: Choose the CSV File");
}

}  // namespace
