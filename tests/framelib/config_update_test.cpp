/*
 * Tests how the store applies an UPDATE.INI found in the Config folder. A configuration access, or
 * IniApplyUpdate, reads the file's lines and applies them to the settings. The file is then
 * archived in Config/UPDATES as Update_NNN.INI, taking the lowest free three-digit number, and
 * removed. Key lines set values, and the commands DEL_SECTION, DEL_KEY and REN_KEY delete and
 * rename. Notes, lines before any section and commands with empty arguments are skipped. The tests
 * also cover compressed update files, a deletion that must wait for a notice, a full archive and
 * an unreadable update, which stays in place and is reported once.
 */
#include "framelib/config_store.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"
#include "support/undeletable_file.h"
#include "szdd_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ConfigUpdate : public ::testing::Test {
 protected:
  QString updateFile() const { return folder.path("Config/UPDATE.INI"); }
  QString archive(const char* name) const {
    return folder.path("Config/UPDATES/") + QLatin1String(name);
  }
  void dropUpdate(const QStringList& lines) const {
    ASSERT_TRUE(writeCp1252LinesAtomic(updateFile(), lines));
  }
  // A missing key reads as "<default>", which tells it apart from an empty value.
  QString read(const char* section, const char* key) const {
    return IniReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("<default>"));
  }

  TempProgramFolder folder;
  FrameRecorder shown;
};

TEST_F(ConfigUpdate, AppliesTheCommandsAndArchivesTheFile) {
  folder.writeConfig({QStringLiteral("[Betriebsart]"), QStringLiteral("MaximalStrom=400"),
                      QStringLiteral("LastStrom=100"), QStringLiteral("Alt=17"),
                      QStringLiteral("Ziel=5"), QStringLiteral("[Urwertchart]"),
                      QStringLiteral("Farbe=1"), QStringLiteral("[Bleibt]"),
                      QStringLiteral("x=1")});
  // "//" starts a note to the end of the line, so MaximalStrom becomes 800. Blanks around keys,
  // values and command arguments are trimmed. Command words are matched in any case.
  const QStringList update = {
      QStringLiteral("; comment"),
      QStringLiteral("   "),
      QStringLiteral("ignored=before any section"),
      QStringLiteral("[Betriebsart]"),
      QStringLiteral("MaximalStrom=800 // the new head"),
      QStringLiteral("Neu = 5"),
      QStringLiteral("// Neu=6"),
      QStringLiteral("=no key"),
      QStringLiteral("del_section Urwertchart"),
      QStringLiteral("DEL_KEY Betriebsart , LastStrom"),
      QStringLiteral("DEL_KEY ,NoSection"),
      QStringLiteral("REN_KEY Betriebsart,Alt,Ziel"),
      QStringLiteral("REN_KEY Betriebsart,,Broken"),
  };
  dropUpdate(update);

  EXPECT_EQ(read("Betriebsart", "MaximalStrom"), QStringLiteral("800"));
  EXPECT_FALSE(QFileInfo::exists(updateFile()));
  QStringList archived;
  ASSERT_TRUE(readCp1252Lines(archive("Update_001.INI"), &archived));
  EXPECT_EQ(archived, update);
  // Closing writes the settings out, so the raw file can be compared.
  IniClose();
  // Urwertchart and LastStrom are gone. Alt was renamed to Ziel in Alt's place, carrying 17, and
  // the old Ziel=5 was dropped. The new key Neu was appended.
  EXPECT_EQ(folder.configLines(),
            QStringList({QStringLiteral("[Betriebsart]"), QStringLiteral("MaximalStrom=800"),
                         QStringLiteral("Ziel=17"), QStringLiteral("Neu=5"), QString(),
                         QStringLiteral("[Bleibt]"), QStringLiteral("x=1")}));
  EXPECT_TRUE(shown.boxes.empty());
}

// Found by fuzzing: a section name with blanks inside its brackets went to a section of its
// own in memory, so the update was not in force and the file then held the section twice.
TEST_F(ConfigUpdate, BlanksAroundASectionNameAreNoPartOfIt) {
  folder.writeConfig({QStringLiteral("[BETRIEBSART]"), QStringLiteral("MaximalStrom=400")});
  // "[ Betriebsart ]" is trimmed and merges into "[BETRIEBSART]". "[\t]" is empty after trimming,
  // so its "Verloren=1" is lost.
  dropUpdate({QStringLiteral("[ Betriebsart ]"), QStringLiteral("MaximalStrom=800"),
              QStringLiteral("[\t]"), QStringLiteral("Verloren=1")});
  EXPECT_EQ(read("Betriebsart", "MaximalStrom"), QStringLiteral("800"));
  IniClose();
  EXPECT_EQ(folder.configLines(),
            QStringList({QStringLiteral("[BETRIEBSART]"), QStringLiteral("MaximalStrom=800")}));
}

// Found by fuzzing: a key renamed to a name holding "=" was written as a line that read back as
// another key with another value. Such a rename, and one to a note or a section, is ignored.
TEST_F(ConfigUpdate, ARenameToANameTheFileCannotHoldIsIgnored) {
  folder.writeConfig({QStringLiteral("[BETRIEBSART]"), QStringLiteral("Alt=17")});
  // Renames to a name holding '=', to a note and to a header are all skipped, so Alt keeps its
  // name.
  dropUpdate({QStringLiteral("REN_KEY Betriebsart,Alt,Neu=5"),
              QStringLiteral("REN_KEY Betriebsart,Alt,;Notiz"),
              QStringLiteral("REN_KEY Betriebsart,Alt,[PROGRAMM]")});
  EXPECT_EQ(read("Betriebsart", "Alt"), QStringLiteral("17"));
  IniClose();
  EXPECT_EQ(folder.configLines(),
            QStringList({QStringLiteral("[BETRIEBSART]"), QStringLiteral("Alt=17")}));
}

TEST_F(ConfigUpdate, ADeletedKeyReturnsWithItsDefault) {
  folder.writeConfig({QStringLiteral("[BETRIEBSART]"), QStringLiteral("LastStrom=300")});
  dropUpdate({QStringLiteral("DEL_KEY Betriebsart,LastStrom")});
  // The deleted key is missing, so reading it writes the default 100 straight back into the file.
  EXPECT_EQ(IniReadInteger(QStringLiteral("Betriebsart"), QStringLiteral("LastStrom"), 100), 100);
  EXPECT_EQ(folder.configLines(),
            QStringList({QStringLiteral("[BETRIEBSART]"), QStringLiteral("LastStrom=100")}));
}

TEST_F(ConfigUpdate, SuccessiveUpdatesTakeTheNextArchiveNumber) {
  dropUpdate({QStringLiteral("[A]"), QStringLiteral("k=1")});
  EXPECT_EQ(read("A", "k"), QStringLiteral("1"));
  dropUpdate({QStringLiteral("[A]"), QStringLiteral("k=2")});
  // The second update is applied by the explicit call and archived under the next number, 002.
  IniApplyUpdate();
  EXPECT_TRUE(QFileInfo::exists(archive("Update_001.INI")));
  EXPECT_TRUE(QFileInfo::exists(archive("Update_002.INI")));
  EXPECT_EQ(read("A", "k"), QStringLiteral("2"));
}

// The deletion's notice waits for the operator while handlers run; their configuration
// accesses must not start the same update again.
TEST_F(ConfigUpdate, AnAccessFromTheDeletionNoticeDoesNotApplyTheUpdateAgain) {
  folder.writeConfig({QStringLiteral("[A]"), QStringLiteral("k=old")});
  dropUpdate({QStringLiteral("[A]"), QStringLiteral("k=new"), QStringLiteral("n=1")});
  // The locked update file cannot be deleted, which makes the store show its deletion notice. If
  // the lock cannot be taken, the test is skipped.
  UndeletableFile stuck(updateFile());
  if (!stuck.lock()) {
    GTEST_SKIP() << "no way to make a file undeletable here";
  }
  QStringList readInsideNotice;
  // The hook reads a setting while the notice is open, then releases the lock so that the retried
  // deletion succeeds.
  SetNoticeHook([&](const QString& text) {
    shown.notices.append(text);
    readInsideNotice.append(read("A", "k"));
    stuck.release();
  });

  EXPECT_EQ(read("A", "k"), QStringLiteral("new"));
  EXPECT_EQ(shown.notices.size(), 1);
  // Inside the notice the old value still holds, so the update takes effect only after the file is
  // gone. One archive and one notice show it ran only once.
  EXPECT_EQ(readInsideNotice, QStringList({QStringLiteral("old")}));
  EXPECT_TRUE(QFileInfo::exists(archive("Update_001.INI")));
  EXPECT_FALSE(QFileInfo::exists(archive("Update_002.INI")));
  EXPECT_FALSE(QFileInfo::exists(updateFile()));
  EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(ConfigUpdate, ACompressedUpdateFileIsExpanded) {
  QFile file(updateFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // literalSzdd produces compressed bytes. They are expanded before the update is applied and
  // archived as plain lines.
  file.write(literalSzdd("[Betriebsart]\r\nMaximalStrom=800\r\n"));
  file.close();
  EXPECT_EQ(read("BETRIEBSART", "MaximalStrom"), QStringLiteral("800"));
  QStringList archived;
  ASSERT_TRUE(readCp1252Lines(archive("Update_001.INI"), &archived));
  EXPECT_EQ(archived,
            QStringList({QStringLiteral("[Betriebsart]"), QStringLiteral("MaximalStrom=800")}));
}

TEST_F(ConfigUpdate, WithEveryArchiveNumberTakenTheUpdateWaitsAndIsReportedOnce) {
  ASSERT_TRUE(QDir().mkpath(folder.path("Config/UPDATES")));
  // Every archive number from 001 to 999 is taken. IntToStrZero(n, 3) pads n with leading zeros to
  // three digits.
  for (int n = 1; n <= 999; ++n) {
    QFile file(folder.path("Config/UPDATES/Update_") + IntToStrZero(n, 3) + QStringLiteral(".INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  folder.writeConfig({QStringLiteral("[A]"), QStringLiteral("k=old")});
  dropUpdate({QStringLiteral("[A]"), QStringLiteral("k=new")});

  // The update cannot be archived and stays unapplied, and the second read adds no second box.
  EXPECT_EQ(read("A", "k"), QStringLiteral("old"));
  EXPECT_EQ(read("A", "k"), QStringLiteral("old"));
  EXPECT_TRUE(QFileInfo::exists(updateFile()));
  ASSERT_EQ(shown.boxes.size(), 1U);
  EXPECT_EQ(shown.boxes[0].first,
            QString::fromUtf8("Fehler beim Öffnen von ") + folder.configFile());
  EXPECT_EQ(shown.boxes[0].second, FrameBoxIcon::Information);

  // Room in the archive and a new file: the update goes through.
  QFile::remove(folder.path("Config/UPDATES/Update_500.INI"));
  dropUpdate({QStringLiteral("[A]"), QStringLiteral("k=newer")});
  EXPECT_EQ(read("A", "k"), QStringLiteral("newer"));
  // The freed number 500 is taken, the lowest free one, not the highest plus one.
  EXPECT_TRUE(QFileInfo::exists(archive("Update_500.INI")));
  // The earlier failure is not reported again.
  EXPECT_EQ(shown.boxes.size(), 1U);
}

TEST_F(ConfigUpdate, AnUnreadableUpdateIsReportedOnceAndLeftInPlace) {
  // A folder named UPDATE.INI can be neither read nor archived.
  ASSERT_TRUE(QDir().mkpath(updateFile()));
  // The read falls back to the default, and the repeated read adds no second box.
  EXPECT_EQ(read("A", "k"), QStringLiteral("<default>"));
  EXPECT_EQ(read("A", "k"), QStringLiteral("<default>"));
  EXPECT_EQ(shown.boxes.size(), 1U);
  EXPECT_TRUE(QFileInfo(updateFile()).isDir());
  EXPECT_FALSE(QFileInfo::exists(archive("Update_001.INI")));
}

}  // namespace
