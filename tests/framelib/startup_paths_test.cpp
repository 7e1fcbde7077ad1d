/*
 * Runs InitPaths against a temporary program folder and checks what it derives: default folder
 * names and their creation, product texts, CSV separators and extension, and the overrides read
 * from the [PATH], [Programm] and [String_Constants] sections. gtest builds a new fixture for each
 * test, so each gets its own folder and frame recorder. Only the configuration written before
 * InitPaths differs between the tests.
 */
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class StartupPaths : public ::testing::Test {
 protected:
  // Members are built before this body runs; the body then publishes the environment's three base
  // paths under the PATH names that path variables such as $APPPATH are read from.
  StartupPaths() {
    SetNamedValue(QStringLiteral("PATH.AppPath"), Env().AppPath);
    SetNamedValue(QStringLiteral("PATH.ZRSOFTPath"), Env().ZRSOFTPath);
    SetNamedValue(QStringLiteral("PATH.Configpath"), Env().Configpath);
  }

  TempProgramFolder folder;
  FrameRecorder shown;
};

TEST_F(StartupPaths, FoldersOfThePathTableAreCreatedFromTheirDefaults) {
  InitPaths();
  const Environment& env = Env();
  const QString sep = QDir::separator();
  EXPECT_EQ(env.Datapath, env.AppPath + sep + QStringLiteral("Data"));
  EXPECT_EQ(env.CommonfilePath, env.ZRSOFTPath + sep + QStringLiteral("Gemeinsame Dateien"));
  EXPECT_EQ(env.CommonAppPath, env.CommonfilePath + sep + QStringLiteral("KT480TEST"));
  for (const QString& path :
       {env.Datapath, env.Exportpath, env.CommonfilePath, env.CommonAppPath, env.Helppath,
        env.Reportspath, env.Scriptspath, env.Temppath, env.Defaultspath, env.Resourcepath,
        env.Ramdiskpath, env.Archivpath}) {
    // Streaming the path makes a failure name the folder that is missing.
    EXPECT_TRUE(QFileInfo(path).isDir()) << path.toStdString();
  }
  EXPECT_EQ(env.ProductName, QStringLiteral(KT480_PRODUCT_NAME));
  // The product line is the product name, the build version in parentheses, and the fixed device
  // description.
  EXPECT_EQ(env.ProductLine, QStringLiteral(KT480_PRODUCT_NAME " (build " KT480_VERSION) +
                                 QStringLiteral(" - KT480 Kennlinienschreiber)"));
  EXPECT_EQ(textSettings().TableFileExtension, QStringLiteral(".csv"));
  EXPECT_EQ(textSettings().decimalSeparator, QLatin1Char(','));
  EXPECT_EQ(textSettings().listSeparator, QLatin1Char(';'));
  EXPECT_TRUE(textSettings().LocalizedBooleans);
  // The defaults alone must not raise any message box.
  EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(StartupPaths, SettingsReplaceFoldersSeparatorsAndWords) {
  folder.writeConfig({
      QStringLiteral("[PATH]"),
      QStringLiteral("Datapath=$APPPATH/Messdaten/"),
      QStringLiteral("Archivpath=$DATAPATH/Archiv"),
      QStringLiteral("[Programm]"),
      QStringLiteral("CSV_Kommazeichen_Wert=46"),
      QStringLiteral("CSV_Trennzeichen_Wert=46"),
      QStringLiteral("CSV_Dateierweiterung=txt"),
      QStringLiteral("KundenProgrammHeader=_"),
      QStringLiteral("Projekt=Linie 3"),
      QStringLiteral("UseExterneProgramme=ja"),
      QStringLiteral("Localized_Boolean=nein"),
      QStringLiteral("[String_Constants]"),
      QStringLiteral("True_String=wahr"),
      QStringLiteral("Wahr_String=J"),
      QStringLiteral("fail_String=FAIL"),
  });
  InitPaths();
  const Environment& env = Env();
  // The trailing slash of the configured Datapath is dropped.
  EXPECT_EQ(env.Datapath, env.AppPath + QStringLiteral("/Messdaten"));
  // $DATAPATH resolves to the Datapath already replaced above, so Datapath has to be read before
  // Archivpath; the nested Archiv folder is created as well.
  EXPECT_EQ(env.Archivpath, env.AppPath + QStringLiteral("/Messdaten/Archiv"));
  EXPECT_TRUE(QFileInfo(env.Archivpath).isDir());
  // Code 46 is the ASCII full stop.
  EXPECT_EQ(textSettings().decimalSeparator, QLatin1Char('.'));
  // A list separator equal to the decimal separator would make tables unreadable.
  EXPECT_EQ(textSettings().listSeparator, QLatin1Char(';'));
  // The configured extension txt gets its leading dot.
  EXPECT_EQ(textSettings().TableFileExtension, QStringLiteral(".txt"));
  // A single underscore reads as an empty header.
  EXPECT_EQ(env.KundenProgrammHeader, QString());
  EXPECT_EQ(env.Projekt, QStringLiteral("Linie 3"));
  EXPECT_EQ(env.fail_String, QStringLiteral("FAIL"));
  // UseExterneProgramme=ja yields a list of four entries, none of which the configuration names.
  EXPECT_EQ(env.ExterneProgramme.size(), 4);
  EXPECT_EQ(env.ExterneProgramme.value(0),
            QStringLiteral("MS-Word=C:\\Programme\\Microsoft Office\\Office\\WINWORD.exe"));
  // With LocalizedBooleans off, true prints as True_String; once it is switched on, true prints as
  // Wahr_String.
  EXPECT_FALSE(textSettings().LocalizedBooleans);
  EXPECT_EQ(BoolToText(true), QStringLiteral("wahr"));
  textSettings().LocalizedBooleans = true;
  EXPECT_EQ(BoolToText(true), QStringLiteral("J"));

  // Writing 1.5 with two decimals reads back as the text 1.50.
  IniWriteFloat(QStringLiteral("Betriebsart"), QStringLiteral("Faktor"), 2, 1.5);
  EXPECT_EQ(IniReadString(QStringLiteral("Betriebsart"), QStringLiteral("Faktor"), QString()),
            QStringLiteral("1.50"));
}

TEST_F(StartupPaths, UnusableSeparatorCodesKeepTheCurrentSeparators) {
  // The section is spelled [PROGRAMM] here and [Programm] in the test above, and both take effect,
  // so section names match regardless of case.
  folder.writeConfig({QStringLiteral("[PROGRAMM]"), QStringLiteral("CSV_Kommazeichen_Wert=0"),
                      QStringLiteral("CSV_Trennzeichen_Wert=9")});
  InitPaths();
  // Code 0 is rejected and the comma stays; code 9, a tab, is accepted as the list separator.
  EXPECT_EQ(textSettings().decimalSeparator, QLatin1Char(','));
  EXPECT_EQ(textSettings().listSeparator, QLatin1Char('\t'));
}

}  // namespace
