/*
 * Tests ConfigFile, which holds INI text as a list of lines, looks sections and keys up ignoring
 * case, edits them in place and loads or flushes a whole file. The expected line lists show how
 * edits normalize the text. Duplicate sections merge into the first one. A blank line goes before
 * each section header. Notes and lines without a key keep their place. The tests also show that a
 * line break in a value cannot add lines, and that after a failed load flush refuses to write, so
 * an unreadable file is left alone.
 */
#include "framelib/config_file.h"

#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// "no key here" has no '=' and "=nothing" has an empty key, so neither becomes a key, yet both
// survive as plain lines in the expected output below.
TEST(ConfigFile, LooksUpIgnoringCaseAndKeepsOrderAndNotes) {
  ConfigFile config;
  config.setLines({QStringLiteral("; written by hand"), QStringLiteral("[Betriebsart]"),
                   QStringLiteral("  LastStrom = 100 "), QStringLiteral("; max. 800 A"),
                   QStringLiteral("MaximalStrom=800"), QStringLiteral(""),
                   QStringLiteral("[FORMS]"), QStringLiteral("FOKT480.bounds=0,0,1024,768"),
                   QStringLiteral("no key here"), QStringLiteral("=nothing"),
                   QStringLiteral("[betriebsart]"), QStringLiteral("Gatespannung=15")});
  // Each section is listed once, in the spelling of its first header, so the later "[betriebsart]"
  // counts as the same section.
  EXPECT_EQ(config.sections(),
            QStringList({QStringLiteral("Betriebsart"), QStringLiteral("FORMS")}));
  // Case is ignored for section and key, and blanks around both are trimmed: "  LastStrom = 100 "
  // reads as key LastStrom, value "100".
  EXPECT_EQ(config.value(QStringLiteral("BETRIEBSART"), QStringLiteral("laststrom")),
            QStringLiteral("100"));
  // A key under the second, differently cased header is found under the merged section.
  EXPECT_EQ(config.value(QStringLiteral("betriebsart"), QStringLiteral("Gatespannung")),
            QStringLiteral("15"));
  EXPECT_EQ(config.value(QStringLiteral("FORMS"), QStringLiteral("missing"), QStringLiteral("d")),
            QStringLiteral("d"));
  // A line without '=' is never a key, even when its whole text is asked for.
  EXPECT_FALSE(config.hasKey(QStringLiteral("FORMS"), QStringLiteral("no key here")));

  // The key keeps the file's spelling "LastStrom", not the caller's "LASTSTROM".
  config.setValue(QStringLiteral("BETRIEBSART"), QStringLiteral("LASTSTROM"),
                  QStringLiteral("200"));
  // A section that does not exist yet is appended at the end, spelled as the caller gave it.
  config.setValue(QStringLiteral("NEU"), QStringLiteral("Key"), QStringLiteral("v"));
  config.removeKey(QStringLiteral("Betriebsart"), QStringLiteral("maximalstrom"));
  // Gatespannung has moved into the first Betriebsart section and the second header is gone. A
  // blank line now stands before every header, including after the leading note. The key lines are
  // rewritten without blanks.
  EXPECT_EQ(
      config.lines(),
      QStringList({QStringLiteral("; written by hand"), QString(), QStringLiteral("[Betriebsart]"),
                   QStringLiteral("LastStrom=200"), QStringLiteral("; max. 800 A"),
                   QStringLiteral("Gatespannung=15"), QString(), QStringLiteral("[FORMS]"),
                   QStringLiteral("FOKT480.bounds=0,0,1024,768"), QStringLiteral("no key here"),
                   QStringLiteral("=nothing"), QString(), QStringLiteral("[NEU]"),
                   QStringLiteral("Key=v")}));
  // Removal ignores case; "forms" removes "[FORMS]" together with its key-less lines.
  config.removeSection(QStringLiteral("forms"));
  EXPECT_EQ(config.sections(), QStringList({QStringLiteral("Betriebsart"), QStringLiteral("NEU")}));
  EXPECT_EQ(config.keys(QStringLiteral("betriebsart")),
            QStringList({QStringLiteral("LastStrom"), QStringLiteral("Gatespannung")}));
}

TEST(ConfigFile, LoadsAndFlushesWholeFiles) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("MORVAK.INI"));
  ConfigFile missing(name);
  // A file that does not exist yet loads as success, with no sections.
  EXPECT_TRUE(missing.load());
  EXPECT_TRUE(missing.sections().isEmpty());

  {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are written raw, in the single-byte encoding the class reads, with CR LF line
    // ends.
    file.write("[Programm]\r\nEinheit=\xB5s\r\n");
  }
  ConfigFile config(name);
  ASSERT_TRUE(config.load());
  EXPECT_EQ(config.value(QStringLiteral("PROGRAMM"), QStringLiteral("Einheit")),
            QString::fromUtf8("µs"));
  config.setValue(QStringLiteral("PROGRAMM"), QStringLiteral("Wert"), QString::fromUtf8("ä"));
  // Flushing rewrites the whole file in the same encoding and with CR LF ends. The ä appears as
  // the single byte \xE4 in the expected bytes.
  ASSERT_TRUE(config.flush());
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("[Programm]\r\nEinheit=\xB5s\r\nWert=\xE4\r\n"));
}

// A value holding a line break must not become lines of its own (a forged section or key):
// the break is stored as a blank.
TEST(ConfigFile, ALineBreakInAValueCannotAddLines) {
  ConfigFile config;
  // Each of \r and \n becomes one blank, so "\r\n" leaves two blanks after "Serie".
  config.setValue(QStringLiteral("PROGRAMM"), QStringLiteral("Titel"),
                  QStringLiteral("Serie\r\n[PATH]\nDatapath=/anderswo"));
  EXPECT_EQ(config.lines(),
            QStringList({QStringLiteral("[PROGRAMM]"),
                         QStringLiteral("Titel=Serie  [PATH] Datapath=/anderswo")}));
  ConfigFile reread;
  // Reading the written lines back shows no forged "[PATH]" section.
  reread.setLines(config.lines());
  EXPECT_EQ(reread.sections(), QStringList({QStringLiteral("PROGRAMM")}));
}

TEST(ConfigFile, AFileThatCannotBeReadIsNeverOverwritten) {
  QTemporaryDir dir;
  // A folder where the file should be cannot be read as a file.
  const QString name = dir.filePath(QStringLiteral("MORVAK.INI"));
  // mkpath creates a directory exactly where the file should be.
  ASSERT_TRUE(QDir().mkpath(name));
  ConfigFile config(name);
  EXPECT_FALSE(config.load());
  config.setValue(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
  // The earlier failed load blocks flushing, although setValue succeeded.
  EXPECT_FALSE(config.flush());
  EXPECT_TRUE(QFileInfo(name).isDir());
  // A ConfigFile built without a file name cannot flush either.
  EXPECT_FALSE(ConfigFile().flush());
}

}  // namespace
