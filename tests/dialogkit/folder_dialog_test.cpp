/*
 * Drives the folder dialog TPathdialog through SelectFolder with a caption, a start folder and a
 * base folder. WhenModal runs a callback on the dialog once it is modal; the callback reads and
 * drives its widgets through TPathdialogTestAccess and then closes it, after which the test checks
 * what SelectFolder returned. The fixture creates Data, Data/Messreihe with a subfolder, and an
 * empty csv file inside a ProgramFolder.
 */
#include "dialogkit/folder_dialog.h"

#include "folder_dialog_test_access.h"
#include "modal_windows.h"
#include "program_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Access = TPathdialogTestAccess;

class FolderDialogTest : public ::testing::Test {
 protected:
  FolderDialogTest() {
    QDir().mkpath(base);
    QDir().mkpath(start + "/Serie 1");
    QFile file(start + "/K01 (Kurve).csv");
    // Opening for writing creates the file empty, which is enough for the file list to show an
    // entry.
    file.open(QIODevice::WriteOnly);
  }

  ProgramFolder folder;
  // base and start can use folder only because folder is declared first.
  QString base = folder.path("Data");
  QString start = folder.path("Data/Messreihe");
};

QString selectedFolder(TPathdialog& d) {
  return Access::folderModel(d)->filePath(Access::tree(d)->currentIndex());
}

TEST_F(FolderDialogTest, OpensAtTheStartFolderAndConfirmsItUnchanged) {
  QString caption, selected, shownPath, listedFolder;
  bool readOnly = false;
  WhenModal<TPathdialog>([&](TPathdialog* d) {
    caption = d->windowTitle();
    selected = selectedFolder(*d);
    shownPath = Access::path(*d)->text();
    listedFolder = Access::fileModel(*d)->filePath(Access::files(*d)->rootIndex());
    readOnly = Access::folderModel(*d)->isReadOnly() && Access::fileModel(*d)->isReadOnly() &&
               Access::tree(*d)->dragDropMode() == QAbstractItemView::NoDragDrop &&
               Access::files(*d)->editTriggers() == QAbstractItemView::NoEditTriggers;
    Access::ok(*d)->click();
  });
  // Confirming the unchanged selection gives back start exactly as it was passed, and Pathdialog()
  // is null once the dialog has closed.
  EXPECT_EQ(SelectFolder("Pfad für Datenablage", start, base), start);
  EXPECT_EQ(caption, "Pfad für Datenablage");
  EXPECT_EQ(selected, start);
  EXPECT_EQ(shownPath, start);
  EXPECT_EQ(listedFolder, start);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(Pathdialog(), nullptr);
}

TEST_F(FolderDialogTest, AMissingStartFolderOpensTheBaseFolderAndStaysInTheEditLine) {
  const QString gone = folder.path("Data/gelöscht");
  QString selected, shownPath, caption;
  WhenModal<TPathdialog>([&](TPathdialog* d) {
    selected = selectedFolder(*d);
    shownPath = Access::path(*d)->text();
    caption = d->windowTitle();
    QTest::keyClick(Access::path(*d), Qt::Key_Return);
  });
  // A missing start folder shows the base folder in the tree but keeps the missing path in the
  // edit line, and Return there confirms that line. An empty caption gives the title "Pathdialog".
  EXPECT_EQ(SelectFolder("", gone, base), gone);
  EXPECT_EQ(selected, base);
  EXPECT_EQ(shownPath, gone);
  EXPECT_EQ(caption, "Pathdialog");
}

TEST_F(FolderDialogTest, SelectingAFolderOrTypingGivesThePathAndCancelGivesNothing) {
  WhenModal<TPathdialog>([&](TPathdialog* d) {
    Access::tree(*d)->setCurrentIndex(Access::folderModel(*d)->index(start + "/Serie 1"));
    Access::ok(*d)->click();
  });
  // A folder picked in the tree comes back with native separators.
  EXPECT_EQ(SelectFolder("", start, base), QDir::toNativeSeparators(start + "/Serie 1"));

  WhenModal<TPathdialog>([&](TPathdialog* d) {
    Access::path(*d)->setText("");
    QTest::keyClicks(Access::path(*d), "  kein/Ordner ");
    Access::ok(*d)->click();
  });
  // Typed text is returned as typed, with no trimming and no check that the folder exists.
  EXPECT_EQ(SelectFolder("", start, base), "  kein/Ordner ");

  WhenModal<TPathdialog>([](TPathdialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  EXPECT_EQ(SelectFolder("", start, base), "");
  WhenModal<TPathdialog>([](TPathdialog* d) { Access::cancel(*d)->click(); });
  EXPECT_EQ(SelectFolder("", start, base), "");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
