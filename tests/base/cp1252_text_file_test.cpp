/*
 * Tests the Windows-1252 conversions and the text file helpers built on them. It checks that every
 * byte survives the round trip and that characters outside the code page become "?". It also
 * checks that lines are split at any line end and that whole files are written through a temporary
 * copy renamed over the target.
 */
#include "base/cp1252.h"
#include "base/text_file.h"
#include "support/qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT only leaves this helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// All 256 bytes map to 256 characters, undefined codes included, so no byte is lost on the way
// back.
TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  QByteArray all;
  for (int code = 0; code < 256; ++code) {
    all.append(static_cast<char>(code));
  }
  const QString text = fromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(toCp1252(text), all);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(cp1252Code(cp1252Char(code)), code) << code;
  }
}

TEST(Cp1252, MapsTheHighControlRangeAndReplacesTheRest) {
  EXPECT_EQ(cp1252Char(0x80), QChar(0x20AC));
  EXPECT_EQ(cp1252Char(0x99), QChar(0x2122));
  EXPECT_EQ(cp1252Char(0x9F), QChar(0x0178));
  EXPECT_EQ(cp1252Char(0x81), QChar(0x0081));
  EXPECT_EQ(cp1252Char(0xE4), QChar(0x00E4));
  EXPECT_EQ(cp1252Code(QChar(0x0080)), 0x3F);  // U+0080 is no character of the code page
  EXPECT_EQ(cp1252Code(QChar(0x0100)), 0x3F);
  // The emoji is two UTF-16 units, yet it becomes a single "?", just as the one-unit CJK character
  // does.
  EXPECT_EQ(toCp1252(QString::fromUtf8("µ€Ä 😀 一")), QByteArray("\xB5\x80\xC4 ? ?"));
}

TEST(TextFile, ReadsLinesWithEveryLineEnd) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lines.txt"));
  // CR LF, LF and a lone CR each end a line. An empty line between two ends is kept, and the final
  // end adds no empty line.
  writeBytes(path, QByteArray("a\r\nb\nc\rd\r\n\r\n\xE4\x80"));
  QStringList lines;
  ASSERT_TRUE(readCp1252Lines(path, &lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                QStringLiteral("d"), QString(), QString::fromUtf8("ä€")}));

  writeBytes(path, QByteArray("x\r\n"));
  ASSERT_TRUE(readCp1252Lines(path, &lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("x")}));
  EXPECT_FALSE(readCp1252Lines(dir.filePath(QStringLiteral("missing.txt")), &lines));
}

TEST(TextFile, WritesWholeFilesInTheCodePage) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.ini"));
  ASSERT_TRUE(
      writeCp1252LinesAtomic(path, {QString::fromUtf8("[Größe]"), QStringLiteral("a=5 €")}));
  // The literal is split so that "e" is not read as a further hex digit of "\xF6\xDF".
  EXPECT_EQ(fileBytes(path), QByteArray("[Gr\xF6\xDF"
                                        "e]\r\na=5 \x80\r\n"));
  ASSERT_TRUE(writeCp1252FileAtomic(path, QStringLiteral("new")));
  EXPECT_EQ(fileBytes(path), QByteArray("new"));
  QString text;
  ASSERT_TRUE(readCp1252File(path, &text));
  EXPECT_EQ(text, QStringLiteral("new"));
  // The directory holds no other file afterwards: the temporary file was renamed over it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("out.ini")}));
}

TEST(TextFile, AFailedWriteLeavesTheOldFile) {
  QTemporaryDir dir;
  // A folder in place of the file: the rename cannot replace it.
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  EXPECT_FALSE(writeCp1252FileAtomic(blocked, QStringLiteral("x")));
  EXPECT_TRUE(QFileInfo(blocked).isDir());
  // A write whose parent folder does not exist fails.
  EXPECT_FALSE(writeCp1252FileAtomic(dir.filePath(QStringLiteral("no/such/folder.ini")),
                                     QStringLiteral("x")));
}

}  // namespace
