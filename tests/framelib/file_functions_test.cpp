/*
 * Checks the SZDD expander and the file helpers built on it, using files written into a temporary
 * program folder. ExpandSzdd gets the hand-made and literal-only streams from szdd_fixture.h, plus
 * damaged copies of them. CopyFileExpanded must copy plain files byte for byte, expand compressed
 * ones, resolve path variables and leave no destination behind when it fails. ForceDeleteFile must
 * either succeed quietly or report each failed stage through the recorded notices.
 */
#include "framelib/file_functions.h"

#include "framelib/config_store.h"
#include "framelib/szdd.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"
#include "szdd_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing destination never equals
// expected non-empty content.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // ASSERT_TRUE inside a void helper ends only the helper, not the calling test.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class FileFunctions : public ::testing::Test {
 protected:
  TempProgramFolder folder;
  // Collects the notices the code under test shows, so a test can check that none, or exactly
  // which, were reported.
  FrameRecorder shown;
};

TEST_F(FileFunctions, SzddDecoderExpandsLiteralsAndBackReferences) {
  QByteArray expanded;
  ASSERT_TRUE(ExpandSzdd(handMadeSzdd(), &expanded));
  EXPECT_EQ(expanded, handMadeSzddExpanded());

  ASSERT_TRUE(ExpandSzdd(literalSzdd("[A]\r\nx=1\r\n"), &expanded));
  EXPECT_EQ(expanded, QByteArray("[A]\r\nx=1\r\n"));

  // Cut inside a back reference, or promising more than the data holds.
  EXPECT_FALSE(ExpandSzdd(handMadeSzdd().left(19), &expanded));
  // Byte 10 starts the little-endian expanded size, as literalSzdd lays it out; 0x13 promises 19
  // bytes where the stream yields the 18 of handMadeSzddExpanded.
  QByteArray tooLong = handMadeSzdd();
  tooLong[10] = '\x13';
  EXPECT_FALSE(ExpandSzdd(tooLong, &expanded));
  // The four letters alone do not mark a file as compressed.
  EXPECT_FALSE(IsSzddCompressed(QByteArray("SZDD plain text file")));
}

TEST_F(FileFunctions, CopyFileExpandedCopiesPlainAndExpandsCompressedFiles) {
  const QString plain = folder.path("plain.bin");
  // The explicit length keeps the embedded zero byte, and the leading SZDD letters check that a
  // plain file is not taken for a compressed one.
  const QByteArray plainBytes("SZDD is not enough\x00\xFF", 20);
  writeAll(plain, plainBytes);
  ASSERT_TRUE(CopyFileExpanded(plain, folder.path("plain.copy")));
  EXPECT_EQ(readAll(folder.path("plain.copy")), plainBytes);

  writeAll(folder.path("packed.IN_"), handMadeSzdd());
  // Names may use path variables.
  SetNamedValue(QStringLiteral("PATH.AppPath"), folder.appPath());
  // $APPPATH and $AppPath both resolve to the same folder, so variable names are matched without
  // regard to case.
  ASSERT_TRUE(CopyFileExpanded(QStringLiteral("$APPPATH/packed.IN_"),
                               QStringLiteral("$AppPath/packed.INI")));
  EXPECT_EQ(readAll(folder.path("packed.INI")), handMadeSzddExpanded());

  EXPECT_FALSE(CopyFileExpanded(folder.path("missing"), folder.path("x")));
  EXPECT_FALSE(QFileInfo::exists(folder.path("x")));
  // The 19-byte cut ends inside the first back reference; the failed expansion must not leave a
  // partial INI behind.
  writeAll(folder.path("broken.IN_"), handMadeSzdd().left(19));
  EXPECT_FALSE(CopyFileExpanded(folder.path("broken.IN_"), folder.path("broken.INI")));
  EXPECT_FALSE(QFileInfo::exists(folder.path("broken.INI")));
}

TEST_F(FileFunctions, ForceDeleteFileDeletesQuietlyWhenItCan) {
  const QString file = folder.path("old.ini");
  writeAll(file, "x");
  // A read-only file must still be removed.
  QFile::setPermissions(file, QFileDevice::ReadOwner);
  EXPECT_TRUE(ForceDeleteFile(file));
  EXPECT_FALSE(QFileInfo::exists(file));
  // A file that does not exist counts as deleted and raises no notice.
  EXPECT_TRUE(ForceDeleteFile(folder.path("never-existed.ini")));
  EXPECT_TRUE(shown.notices.isEmpty());
}

TEST_F(FileFunctions, ForceDeleteFileReportsEachFailedStage) {
  // A folder with content can be removed by none of the stages.
  const QString stuck = folder.path("stuck");
  ASSERT_TRUE(QDir().mkpath(stuck + QStringLiteral("/inner")));
  // The three notices come in stage order: V1 and V2 carry the attribute text, V3 carries none.
  EXPECT_FALSE(ForceDeleteFile(stuck));
  EXPECT_TRUE(QFileInfo(stuck).isDir());
  const QString folderBit = QStringLiteral("0000100000000000");
  EXPECT_EQ(shown.notices,
            QStringList({stuck +
                             QString::fromUtf8("<BR>konnte nicht gelöscht werden:(V1)"
                                               "<BR>Attributs: ") +
                             folderBit,
                         stuck +
                             QString::fromUtf8("<BR>konnte nicht gelöscht werden(V2):"
                                               "<BR>Attributs: ") +
                             folderBit,
                         stuck + QString::fromUtf8("<BR>konnte nicht gelöscht werden(V3)")}));
}

}  // namespace
