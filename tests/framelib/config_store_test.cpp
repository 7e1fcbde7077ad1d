/*
 * Tests the Ini* functions, which read and write settings in the program's configuration file
 * inside a temporary program folder. Reading a missing key returns its default and writes that
 * default into the file. Each read also records a named value "SECTION.Key". New sections are
 * written in upper case, while existing sections and keys keep their spelling. The tests also
 * cover the true words for booleans, decimal separators, window bounds stored as left, top, right
 * and bottom, $-variables in paths, and IniClose. After IniClose the next access sees the file as
 * it is on disk, and a failed close is reported in a box.
 */
#include "framelib/config_store.h"

#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QRect>

#include <gtest/gtest.h>

namespace {

class ConfigStore : public ::testing::Test {
 protected:
  // This reads the raw file, matching headers exactly by case and keys by the prefix "key=", so
  // tests check the very spelling that was written. The result is "<missing>" when nothing
  // matches.
  QString stored(const QString& section, const QString& key) const {
    const QStringList lines = folder.configLines();
    bool inSection = false;
    for (const QString& line : lines) {
      if (line.startsWith(QLatin1Char('['))) {
        inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
      } else if (inSection && line.startsWith(key + QLatin1Char('='))) {
        return line.mid(key.size() + 1);
      }
    }
    return QStringLiteral("<missing>");
  }

  TempProgramFolder folder;
  // shown.boxes holds each message box as a pair of text and icon, as the tests read it.
  FrameRecorder shown;
};

TEST_F(ConfigStore, MissingSettingsAreWrittenWithTheirDefaults) {
  EXPECT_EQ(
      IniReadString(QStringLiteral("Betriebsart"), QStringLiteral("Name"), QStringLiteral("IGBT")),
      QStringLiteral("IGBT"));
  EXPECT_EQ(IniReadInteger(QStringLiteral("Betriebsart"), QStringLiteral("LastStrom"), 100), 100);
  // The section "programm" is written as "[PROGRAMM]", and with localized booleans off, true is
  // written as "true".
  EXPECT_TRUE(IniReadBool(QStringLiteral("programm"), QStringLiteral("Logging"), true));
  // Floats are written with the comma separator, "1,6", and 5000 has no decimals.
  EXPECT_DOUBLE_EQ(IniReadFloat(QStringLiteral("Betriebsart"), QStringLiteral("Faktor"), 1.6), 1.6);
  EXPECT_DOUBLE_EQ(IniReadFloat(QStringLiteral("Betriebsart"), QStringLiteral("Dauer"), 5000),
                   5000);
  // An empty default is returned but written to no line: "Leer" is absent from the expected lines.
  EXPECT_EQ(IniReadString(QStringLiteral("Betriebsart"), QStringLiteral("Leer"), QString()),
            QString());
  // Sections appear in the order of first access, separated by a blank line.
  EXPECT_EQ(folder.configLines(),
            QStringList({QStringLiteral("[BETRIEBSART]"), QStringLiteral("Name=IGBT"),
                         QStringLiteral("LastStrom=100"), QStringLiteral("Faktor=1,6"),
                         QStringLiteral("Dauer=5000"), QString(), QStringLiteral("[PROGRAMM]"),
                         QStringLiteral("Logging=true")}));
  // Names are the upper-case section, a dot and the key as spelled by the caller. Even the
  // unwritten empty default is recorded.
  const auto& named = NamedValues();
  ASSERT_TRUE(named.count(QStringLiteral("BETRIEBSART.LastStrom")));
  EXPECT_EQ(named.at(QStringLiteral("BETRIEBSART.LastStrom")).toInt(), 100);
  EXPECT_EQ(named.at(QStringLiteral("BETRIEBSART.Leer")).toString(), QString());
}

TEST_F(ConfigStore, MalformedValuesFallBackToTheirDefaults) {
  folder.writeConfig({QStringLiteral("[Werte]"), QStringLiteral("Zahl=abc"),
                      QStringLiteral("Fliess=abc"), QStringLiteral("Exp=1E-5"),
                      QStringLiteral("A=1.5"), QStringLiteral("B=1,5"), QStringLiteral("C=1,5 A"),
                      QStringLiteral("Int=-12")});
  // An integer that does not parse returns the default, and the default replaces the bad text in
  // the file.
  EXPECT_EQ(IniReadInteger(QStringLiteral("Werte"), QStringLiteral("Zahl"), 7), 7);
  EXPECT_EQ(stored(QStringLiteral("Werte"), QStringLiteral("Zahl")), QStringLiteral("7"));
  // A float that does not parse also returns the default, but its bad text "abc" stays in the
  // file, as checked below.
  EXPECT_DOUBLE_EQ(IniReadFloat(QStringLiteral("Werte"), QStringLiteral("Fliess"), 2.5), 2.5);
  // A number in exponent form (the form defaults of tiny and huge values are written in)
  // reads back.
  EXPECT_DOUBLE_EQ(IniReadFloat(QStringLiteral("Werte"), QStringLiteral("Exp"), 2.5), 1e-5);
  EXPECT_EQ(stored(QStringLiteral("Werte"), QStringLiteral("Fliess")), QStringLiteral("abc"));
  EXPECT_EQ(stored(QStringLiteral("Werte"), QStringLiteral("Exp")), QStringLiteral("1E-5"));
  // A point, a comma and text after the number all read as 1.5: "1.5", "1,5" and "1,5 A".
  for (const char* key : {"A", "B", "C"}) {
    EXPECT_DOUBLE_EQ(IniReadFloat(QStringLiteral("Werte"), QLatin1String(key), 0), 1.5) << key;
  }
  // Case is ignored for section and key, and the minus sign is read.
  EXPECT_EQ(IniReadInteger(QStringLiteral("WERTE"), QStringLiteral("int"), 0), -12);
}

TEST_F(ConfigStore, BooleansReadByTheTrueWords) {
  folder.writeConfig({QStringLiteral("[B]"), QStringLiteral("a=Ja"), QStringLiteral("b=ON"),
                      QStringLiteral("c=i.o."), QStringLiteral("d=1"), QStringLiteral("e=2"),
                      QStringLiteral("f=nein"), QStringLiteral("g=")});
  // "Ja", "ON", "i.o." and "1" are true whatever their case. The nonzero "2" is not true.
  for (const char* key : {"a", "b", "c", "d"}) {
    EXPECT_TRUE(IniReadBool(QStringLiteral("B"), QLatin1String(key), false)) << key;
  }
  // The default true is ignored here because each key exists: "2", "nein" and an empty value all
  // read false.
  for (const char* key : {"e", "f", "g"}) {
    EXPECT_FALSE(IniReadBool(QStringLiteral("B"), QLatin1String(key), true)) << key;
  }
  // With localized booleans, booleans are written as "ja" and "nein". This applies both to a
  // missing key written with its default and to an explicit write.
  textSettings().LocalizedBooleans = true;
  EXPECT_FALSE(IniReadBool(QStringLiteral("B"), QStringLiteral("h"), false));
  IniWriteBool(QStringLiteral("B"), QStringLiteral("i"), true);
  EXPECT_EQ(stored(QStringLiteral("B"), QStringLiteral("h")), QStringLiteral("nein"));
  EXPECT_EQ(stored(QStringLiteral("B"), QStringLiteral("i")), QStringLiteral("ja"));
}

TEST_F(ConfigStore, WritesUseUpperCaseSectionsAndTheFirstWritersKey) {
  folder.writeConfig({QStringLiteral("[Betriebsart]"), QStringLiteral("LastStrom=100")});
  // The existing "[Betriebsart]" and "LastStrom" keep their spelling, although the call spells
  // them "betriebsart" and "LASTSTROM".
  IniWriteInteger(QStringLiteral("betriebsart"), QStringLiteral("LASTSTROM"), 250);
  // The third argument is the number of decimals: 0.125 with 2 decimals is written as "0,13".
  IniWriteFloat(QStringLiteral("Betriebsart"), QStringLiteral("Faktor"), 2, 0.125);
  IniWriteString(QStringLiteral("Kurven"), QStringLiteral("Name_01"), QString::fromUtf8("Kurve µ"));
  textSettings().decimalSeparator = QLatin1Char('.');
  // After the separator changes to '.', -1.5 with 3 decimals is written as "-1.500".
  IniWriteFloat(QStringLiteral("Kurven"), QStringLiteral("Punkt"), 3, -1.5);
  EXPECT_EQ(folder.configLines(),
            QStringList({QStringLiteral("[Betriebsart]"), QStringLiteral("LastStrom=250"),
                         QStringLiteral("Faktor=0,13"), QString(), QStringLiteral("[KURVEN]"),
                         QString::fromUtf8("Name_01=Kurve µ"), QStringLiteral("Punkt=-1.500")}));
}

TEST_F(ConfigStore, WindowBoundsStoreRightAndBottom) {
  const QRect current(10, 20, 100, 200);
  // A missing bounds entry returns the current rect and writes it under [FORMS] as the upper-cased
  // form name plus ".bounds". Right and bottom are stored as left+width and top+height: 10+100=110
  // and 20+200=220.
  EXPECT_EQ(IniReadFormBounds(QStringLiteral("FoKT480"), current), current);
  EXPECT_EQ(stored(QStringLiteral("FORMS"), QStringLiteral("FOKT480.bounds")),
            QStringLiteral("10,20,110,220"));
  IniWriteFormBounds(QStringLiteral("FoKT480"), QRect(0, 0, 1024, 768));
  EXPECT_EQ(stored(QStringLiteral("FORMS"), QStringLiteral("FOKT480.bounds")),
            QStringLiteral("0,0,1024,768"));
  EXPECT_EQ(IniReadFormBounds(QStringLiteral("FoKT480"), current), QRect(0, 0, 1024, 768));

  IniWriteString(QStringLiteral("FoParams"), QStringLiteral("Bounds"), QStringLiteral("5,x,105"));
  // "5,x,105" gives left 5, an unreadable top of 0, a width of 105-5=100 and, with the fourth
  // field missing, a height of 0. The current rect is not used here.
  EXPECT_EQ(IniReadBounds(QStringLiteral("FoParams"), QStringLiteral("Bounds"), current),
            QRect(5, 0, 100, 0));
  IniWriteBounds(QStringLiteral("FoParams"), QStringLiteral("Bounds"), QRect(1, 2, 3, 4));
  // QRect(1,2,3,4) is stored as 1,2,1+3,2+4, under the upper-cased section FOPARAMS.
  EXPECT_EQ(stored(QStringLiteral("FOPARAMS"), QStringLiteral("Bounds")),
            QStringLiteral("1,2,4,6"));
}

TEST_F(ConfigStore, PathVariablesExpandRegisteredPathNames) {
  SetNamedValue(QStringLiteral("PATH.AppPath"), QStringLiteral("/opt/KT480"));
  SetNamedValue(QStringLiteral("PROGRAMM.AppName"), QStringLiteral("/opt/KT480/kt480"));
  // Text without '$' passes through unchanged.
  EXPECT_EQ(ExpandPathVariables(QStringLiteral("no variable")), QStringLiteral("no variable"));
  // Only PATH names are variables, and they match ignoring case. $APPNAME stays unexpanded
  // although PROGRAMM.AppName is set, and unknown names stay as written.
  EXPECT_EQ(ExpandPathVariables(QStringLiteral("$apppath/Messdaten")),
            QStringLiteral("/opt/KT480/Messdaten"));
  EXPECT_EQ(ExpandPathVariables(QStringLiteral("$APPNAME/$UNKNOWN")),
            QStringLiteral("$APPNAME/$UNKNOWN"));

  folder.writeConfig({QStringLiteral("[PATH]"), QStringLiteral("Datapath=$APPPATH/Messdaten"),
                      QStringLiteral("Archivpath=$DATAPATH/Archiv")});
  EXPECT_EQ(IniReadPath(QStringLiteral("PATH"), QStringLiteral("Datapath"), QStringLiteral("x")),
            QStringLiteral("/opt/KT480/Messdaten"));
  // $DATAPATH gives the fully expanded Datapath read just above, so the nested $APPPATH is
  // resolved too.
  EXPECT_EQ(
      IniReadExpanded(QStringLiteral("PATH"), QStringLiteral("Archivpath"), QStringLiteral("x")),
      QStringLiteral("/opt/KT480/Messdaten/Archiv"));
  // A variable's value holding the variable itself does not loop.
  SetNamedValue(QStringLiteral("PATH.Loop"), QStringLiteral("$LOOP/x"));
  // A single substitution is made, leaving the inner $LOOP in the result.
  EXPECT_EQ(ExpandPathVariables(QStringLiteral("$LOOP")), QStringLiteral("$LOOP/x"));
}

TEST_F(ConfigStore, CloseReleasesSoTheNextAccessSeesTheFile) {
  IniWriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
  EXPECT_TRUE(IniClose());
  folder.writeConfig({QStringLiteral("[A]"), QStringLiteral("k=2")});
  // The close dropped the held contents, so this read sees the value written to disk in the
  // meantime.
  EXPECT_EQ(IniReadString(QStringLiteral("A"), QStringLiteral("k"), QString()),
            QStringLiteral("2"));
  EXPECT_EQ(IniAllLines(), QStringList({QStringLiteral("[A]"), QStringLiteral("k=2")}));
  // Replacing all lines reaches the file at once, without a close.
  IniReplaceAllLines({QStringLiteral("[B]"), QStringLiteral("x=y")});
  EXPECT_EQ(folder.configLines(), QStringList({QStringLiteral("[B]"), QStringLiteral("x=y")}));
  EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(ConfigStore, AFailedCloseIsReportedAndKeepsTheSettings) {
  // The file's folder does not exist, so writing at close fails.
  Env().ConfigFileName = folder.path("missing-folder/MORVAK.INI");
  IniWriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("kept"));
  EXPECT_FALSE(IniClose());
  ASSERT_EQ(shown.boxes.size(), 1U);
  // One box reports the failure with the Question icon.
  EXPECT_EQ(shown.boxes[0].first, QStringLiteral("Fehler beim Schliessen von ") +
                                      folder.path("missing-folder/MORVAK.INI"));
  EXPECT_EQ(shown.boxes[0].second, FrameBoxIcon::Question);
  // After the failed close the settings are still held in memory.
  EXPECT_EQ(IniReadString(QStringLiteral("A"), QStringLiteral("k"), QString()),
            QStringLiteral("kept"));
}

}  // namespace
