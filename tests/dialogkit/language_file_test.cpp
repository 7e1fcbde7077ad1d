#include "dialogkit/language_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LanguageFile, KeepsCommentsQuotesBlanksAndWritesWindows1252) {
  QTemporaryDir dir;
  const QString name = dir.filePath("1033.lng");
  {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "; header comment\r\n"
        "\r\n"
        "[Global]\r\n"
        "; a note\r\n"
        "FEHLER=\" E r r o r \"\r\n"
        "PRUEFLING = device under test \r\n"
        "[FoKT480]\r\n"
        "ExitBtn.Hint=Exit\r\n"
        "[global]\r\n"
        "MUE=\xB5s\r\n");
  }
  LanguageFile lng(name);
  ASSERT_TRUE(lng.load());
  EXPECT_EQ(lng.value("GLOBAL", "fehler"), " E r r o r ");
  EXPECT_EQ(lng.value("Global", "PRUEFLING"), "device under test");
  EXPECT_EQ(lng.value("Global", "MUE"), QString::fromUtf8("µs"));
  EXPECT_EQ(lng.value("fokt480", "EXITBTN.HINT"), "Exit");
  EXPECT_TRUE(lng.value("Global", "MISSING").isEmpty());
  EXPECT_FALSE(lng.isModified());

  lng.setValue("Global", "NEU", QString::fromUtf8(" Überlast"));
  EXPECT_TRUE(lng.isModified());
  ASSERT_TRUE(lng.save());
  EXPECT_FALSE(lng.isModified());

  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("; header comment\r\n\r\n[Global]\r\n; a note\r\n"));
  EXPECT_TRUE(
      bytes.contains("NEU=\" \xDC"
                     "berlast\"\r\n"));
  EXPECT_TRUE(bytes.contains("FEHLER=\" E r r o r \"\r\n"));

  LanguageFile again(name);
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.value("Global", "NEU"), QString::fromUtf8(" Überlast"));
  EXPECT_EQ(again.keys("Global"), QStringList({"FEHLER", "PRUEFLING", "MUE", "NEU"}));
}

// Reading drops every code up to 0x20 at both ends of a line; values that start or end with
// such a character survive a save and a load in quotes.
TEST(LanguageFile, ValuesWithControlCharactersAtTheirEndsSurviveSaveAndLoad) {
  QTemporaryDir dir;
  const QString name = dir.filePath("1033.lng");
  const QStringList values = {"\tTab", "Ende\x01", "\x1F", "\"Zitat\"", "\"", " ", "Mitte\tbleibt"};
  LanguageFile lng(name);
  for (int i = 0; i < values.size(); ++i) {
    lng.setValue("Global", "K" + QString::number(i), values[i]);
  }
  ASSERT_TRUE(lng.save());
  LanguageFile again(name);
  ASSERT_TRUE(again.load());
  for (int i = 0; i < values.size(); ++i) {
    EXPECT_EQ(again.value("Global", "K" + QString::number(i)), values[i]) << i;
  }
}

// Found by fuzzing: a hand-written key starting with "[" whose value ends with "]" was written
// as a line that read back as a section, and the translation was lost.
TEST(LanguageFile, AKeyThatLooksLikeASectionKeepsItsValue) {
  LanguageFile lng;
  lng.setLines({"[Global]", "[Start = Taste]\""});
  ASSERT_EQ(lng.value("Global", "[Start"), "Taste]\"");
  LanguageFile written;
  written.setValue("Global", "[Start", "Taste]");
  LanguageFile reread;
  reread.setLines(written.lines());
  EXPECT_EQ(reread.value("Global", "[Start"), "Taste]");
  EXPECT_EQ(reread.sections(), QStringList({"Global"}));
}

TEST(LanguageFile, MissingFileCannotBeLoaded) {
  LanguageFile lng(QStringLiteral("/nonexistent/folder/1031.lng"));
  EXPECT_FALSE(lng.load());
  EXPECT_TRUE(lng.sections().isEmpty());
}

}  // namespace
