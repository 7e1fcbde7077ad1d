/*
 * Tests the program's start-up through ZRInit and ZRFinish. Each test builds folders inside a
 * temporary root and starts with a program file under bin/ and a start folder of its choosing.
 * Every message box the start-up raises is recorded and answered with the fixture's answer. The
 * tests check the paths stored in the environment, the configuration file the start-up writes, the
 * lock file in the system temp folder, and the cases where a start is refused. A second start
 * without ZRFinish between counts as a second instance, so tests that start again finish first.
 */
#include "app/startup.h"

#include "base/text_file.h"
#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QSysInfo>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs the start-up in a temporary folder tree with a program name of its own, recording the
// message boxes and answering the Abort/Ignore question as told.
class Startup : public ::testing::Test {
 protected:
  // The name holds the process id and a running count, so two test processes, or two tests in one
  // process, never share the lock file in the common temp folder.
  Startup() {
    programName =
        QStringLiteral("kt480test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
  }
  // Undoes a test's start in this order: ZRFinish releases the run and its lock, the process state
  // is reset, and the default locale goes back to the one saved at construction, because a start
  // switches it to decimal commas.
  ~Startup() override {
    ZRFinish();
    TempProgramFolder::resetProcessState();
    QLocale::setDefault(savedLocale);
  }

  // The start-up names the instance after the program in upper case, as the lock file name and the
  // second-instance message both show.
  QString instanceName() const { return AsciiUpper(programName); }
  // cleanPath makes these paths compare equal to the ones the start-up stores in the environment.
  QString dir(const QString& relative) const {
    return QDir::cleanPath(root.path() + QLatin1Char('/') + relative);
  }
  QString makeDir(const QString& relative) const {
    QDir().mkpath(dir(relative));
    return dir(relative);
  }
  QString lockFile() const {
    return QDir::tempPath() + QLatin1Char('/') + instanceName() + ".lock";
  }

  // The program file lies in bin/ below the root, so a start from the root folder falls back to
  // bin. Each box is appended to boxes, and the fixture's answer is returned, which is Ok unless a
  // test changes it.
  bool start(const QString& workingFolder, const QStringList& parameters = {}) {
    StartupContext context;
    context.programFile = dir(QStringLiteral("bin/") + programName);
    context.workingFolder = workingFolder;
    context.parameters = parameters;
    context.messageBox = [this](const QString& text, StartupBox box) {
      boxes.emplace_back(text, box);
      return answer;
    };
    return ZRInit(context);
  }

  // A start folder with an empty configuration file.
  QString programFolder(const QString& relative) const {
    // Creating the empty MORVAK.INI is what lets the start-up find a configuration. The QFile is a
    // temporary, so the file is closed again at the end of the statement.
    const QString folder = makeDir(relative + QStringLiteral("/Config"));
    QFile(folder + QStringLiteral("/MORVAK.INI")).open(QIODevice::WriteOnly);
    return dir(relative);
  }

  QStringList boxTexts() const {
    QStringList texts;
    for (const auto& box : boxes) {
      texts.append(box.first);
    }
    return texts;
  }

  // Shared by every test in the process, so each fixture gets a name of its own.
  static inline int counter = 0;
  QTemporaryDir root;
  QString programName;
  QLocale savedLocale;
  StartupAnswer answer = StartupAnswer::Ok;
  std::vector<std::pair<QString, StartupBox>> boxes;
  FrameRecorder frame;
};

TEST_F(Startup, AnEmptyConfigurationGetsEverySettingWithItsDefault) {
  const QString app = programFolder(QStringLiteral("Geraete/KT480"));
  ASSERT_TRUE(start(app));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(frame.boxes.empty());

  const Environment& env = Env();
  // The shared root is the folder above the start folder, here Geraete, and the common files live
  // below it.
  const QString parent = dir(QStringLiteral("Geraete"));
  EXPECT_EQ(env.InstanceName, instanceName());
  EXPECT_EQ(env.AppPath, app);
  EXPECT_EQ(env.ZRSOFTPath, parent);
  EXPECT_EQ(env.Configpath, app + QStringLiteral("/Config"));
  EXPECT_EQ(env.ConfigFileName, app + QStringLiteral("/Config/MORVAK.INI"));
  EXPECT_TRUE(QFileInfo::exists(lockFile()));

  const QString common = parent + QStringLiteral("/Gemeinsame Dateien");
  // The order matches pathKeys below. app + "/Data" appears twice because Datapath and Ramdiskpath
  // both default to the Data folder.
  const QStringList folders = {
      app + "/Data",     app + "/Export",   common,           common + "/" + instanceName(),
      app + "/Help",     app + "/Reports",  app + "/Scripts", app + "/Temp",
      app + "/Defaults", app + "/Resource", app + "/Data",    app + "/Archiv"};
  for (const QString& folder : folders) {
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
  }
  // The screen limits are written from the primary screen's work area, so the expected lines
  // depend on the machine running the test.
  const QSize workArea = QGuiApplication::primaryScreen()->availableGeometry().size();
  QStringList expected = {QStringLiteral("[PATH]")};
  const char* pathKeys[] = {"Datapath",     "Exportpath",   "CommonfilePath", "CommonAppPath",
                            "Helppath",     "Reportspath",  "Scriptspath",    "Temppath",
                            "Defaultspath", "Resourcepath", "Ramdiskpath",    "Archivpath"};
  for (int i = 0; i < 12; ++i) {
    expected.append(QLatin1String(pathKeys[i]) + QLatin1Char('=') + folders[i]);
  }
  // An empty line ends each section, and the sections appear in the order [PATH], [PROGRAMM],
  // [STRING_CONSTANTS].
  expected << QString() << QStringLiteral("[PROGRAMM]") << QStringLiteral("DebugModus=false")
           << QStringLiteral("Logging=true") << QStringLiteral("Default_NKStellen=4")
           << QStringLiteral("Fullscreen=true")
           << QStringLiteral("Screen_Height_Max=%1").arg(workArea.height())
           << QStringLiteral("Screen_Width_Max=%1").arg(workArea.width())
           << QStringLiteral("CSV_Kommazeichen_Wert=44")
           << QStringLiteral("CSV_Trennzeichen_Wert=59")
           << QStringLiteral("CSV_Dateierweiterung=csv")
           << QStringLiteral("MyDatetimeFormat=DD.MM.YYYY hh:mm:ss")
           << QStringLiteral("Testmodus=false") << QStringLiteral("UseExterneProgramme=false")
           << QStringLiteral("KundenProgrammHeader=_") << QStringLiteral("Projekt=_")
           << QStringLiteral("Hintdauer=5000") << QStringLiteral("Localized_Boolean=true")
           << QStringLiteral("Language=1031") << QStringLiteral("Fehlermeldezeit=2000")
           << QStringLiteral("FehlerAnzeige_X=0") << QStringLiteral("FehlerAnzeige_Y=0")
           << QStringLiteral("FehlerAnzeige_X1=0") << QStringLiteral("FehlerAnzeige_X2=0")
           << QString() << QStringLiteral("[STRING_CONSTANTS]")
           << QStringLiteral("fail_String=fail") << QStringLiteral("Pass_String=pass")
           << QStringLiteral("Inaktiv_String=inaktiv") << QStringLiteral("Aktiv_String=aktiv")
           << QStringLiteral("False_String=false") << QStringLiteral("True_String=true")
           << QStringLiteral("Falsch_String=nein") << QStringLiteral("Wahr_String=ja")
           << QStringLiteral("aus_String=aus") << QStringLiteral("ein_String=ein");
  QStringList lines;
  ASSERT_TRUE(readCp1252Lines(env.ConfigFileName, &lines));
  EXPECT_EQ(lines, expected);

  // From here on booleans are written with the localized words.
  EXPECT_FALSE(IniReadBool(QStringLiteral("Betriebsart"), QStringLiteral("Auto"), false));
  // Reading a key that is missing stores it with its default. Here "Betriebsart" is appended as
  // [BETRIEBSART] in upper case, and false is written as "nein", the Falsch_String.
  ASSERT_TRUE(readCp1252Lines(env.ConfigFileName, &lines));
  EXPECT_EQ(lines.mid(lines.size() - 2),
            QStringList({QStringLiteral("[BETRIEBSART]"), QStringLiteral("Auto=nein")}));

  // " (build " is 8 characters long, so the product line must begin with the product name followed
  // by exactly that text.
  EXPECT_EQ(env.ProductLine.left(env.ProductName.size() + 8),
            env.ProductName + QStringLiteral(" (build "));
  // The start-up sets the decimal comma in both the program's own text settings and Qt's default
  // locale.
  EXPECT_EQ(FloatToStrDec(1234567.5, 1), QStringLiteral("1234567,5"));
  EXPECT_EQ(QLocale().toString(1234567.5, 'f', 1), QStringLiteral("1234567,5"));
  EXPECT_EQ(textSettings().shortDateFormat, QStringLiteral("dd.MM.yyyy"));

  // Finishing a run removes its lock file.
  ZRFinish();
  EXPECT_FALSE(QFileInfo::exists(lockFile()));
}

// The update file uses the section spelling "Programm" and the word "nein", yet it still switches
// Logging off. This shows the update is merged before the switches are read; it is then kept as
// the first numbered file under UPDATES.
TEST_F(Startup, APendingUpdateIsAppliedBeforeTheSwitchesAreRead) {
  const QString app = programFolder(QStringLiteral("KT480"));
  ASSERT_TRUE(
      writeCp1252LinesAtomic(app + QStringLiteral("/Config/UPDATE.INI"),
                             {QStringLiteral("[Programm]"), QStringLiteral("Logging=nein")}));
  ASSERT_TRUE(start(app));
  EXPECT_FALSE(Env().Logging);
  EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("/Config/UPDATES/Update_001.INI")));
}

TEST_F(Startup, ADesktopFolderIsRefusedInItsExactSpelling) {
  const QString desktop = programFolder(QStringLiteral("Users/x/Desktop/Tracer"));
  // The refusal comes as a Question box, and the configuration stays 0 bytes, so nothing was
  // written.
  EXPECT_FALSE(start(desktop));
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].first, QStringLiteral("Startpfad (Desktop) nicht erlaubt"));
  EXPECT_EQ(boxes[0].second, StartupBox::Question);
  EXPECT_EQ(QFileInfo(desktop + QStringLiteral("/Config/MORVAK.INI")).size(), 0);

  // The first start must be finished here, or the next start would be refused as a second
  // instance.
  ZRFinish();
  boxes.clear();
  EXPECT_TRUE(start(programFolder(QStringLiteral("Users/x/desktop/Tracer"))));
  EXPECT_TRUE(boxes.empty());
}

// Folders below a start folder that Windows-1252 cannot write would be stored with "?" and
// name other folders at the next start: such a start folder is refused before anything is
// stored. Umlauts are fine.
TEST_F(Startup, AStartFolderThatCannotBeStoredIsRefused) {
  // Cyrillic letters have no Windows-1252 code, so this folder would be stored with question
  // marks; the refusal message ends with the folder itself.
  const QString foreign = programFolder(QString::fromUtf8("Geräte/Трассер"));
  EXPECT_FALSE(start(foreign));
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].first,
            QString::fromUtf8("Startpfad enthält Zeichen, die nicht gespeichert werden können: ") +
                foreign);
  EXPECT_EQ(QFileInfo(foreign + QStringLiteral("/Config/MORVAK.INI")).size(), 0);

  ZRFinish();
  boxes.clear();
  // Umlauts and µ have Windows-1252 codes, so this folder is accepted and its Data path reads back
  // unchanged.
  const QString umlauts = programFolder(QString::fromUtf8("Geräte/Prüfplatz µ"));
  ASSERT_TRUE(start(umlauts));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(IniReadString(QStringLiteral("PATH"), QStringLiteral("Datapath"), QString()),
            umlauts + QStringLiteral("/Data"));
}

// A run killed while it wrote the configuration leaves its temporary copy beside it; the next
// start removes it and keeps the operator's own copies.
TEST_F(Startup, TemporaryCopiesOfAKilledRunAreRemoved) {
  const QString app = programFolder(QStringLiteral("KT480"));
  const QString config = app + QStringLiteral("/Config/MORVAK.INI");
  // Only these two are removed: the configuration name plus six letters of mixed case. The kept
  // list shows what stays: all-lower or all-upper letters, a digit, a seventh letter, or another
  // base name.
  const QStringList stale = {config + ".aBcDeF", config + ".QtsFxz"};
  const QStringList kept = {config + ".backup", config + ".BACKUP", config + ".aB1dEf",
                            config + ".abcDEFg", app + "/Config/OTHER.INI.aBcDeF"};
  for (const QString& name : stale + kept) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[PATH]\r\nDatapath=/anderswo\r\n");
  }
  ASSERT_TRUE(start(app));
  for (const QString& name : stale) {
    EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
  }
  for (const QString& name : kept) {
    EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
  }

  // A copy started beside the running one may be looking at that one's write in progress.
  QFile(stale[0]).open(QIODevice::WriteOnly);
  ASSERT_TRUE(start(app, {QStringLiteral("Linie2")}));
  EXPECT_TRUE(QFileInfo::exists(stale[0]));
}

TEST_F(Startup, ASecondInstanceNeedsAParameter) {
  const QString app = programFolder(QStringLiteral("KT480"));
  ASSERT_TRUE(start(app));
  EXPECT_FALSE(start(app));
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].first,
            instanceName() + QString::fromUtf8(" läuft bereits auf diesem Rechner"));
  EXPECT_EQ(boxes[0].second, StartupBox::Plain);

  // With a parameter the second instance starts, stores its parameters, and raises no further box.
  EXPECT_TRUE(start(app, {QStringLiteral("Linie2")}));
  EXPECT_EQ(Env().Parameters, QStringList({QStringLiteral("Linie2")}));
  EXPECT_EQ(boxes.size(), 1U);
}

TEST_F(Startup, TheLockOfACrashedRunDoesNotBlock) {
  // The lock as a run leaves it when it dies: its process no longer exists.
  QProcess finished;
  // A child process that only lists the tests and exits gives a process id that no longer runs.
  finished.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
  ASSERT_TRUE(finished.waitForStarted());
  const qint64 deadPid = finished.processId();
  ASSERT_TRUE(finished.waitForFinished());
  {
    QFile lock(lockFile());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock is written as three lines: process id, application name and host name.
    lock.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
  }
  EXPECT_TRUE(start(programFolder(QStringLiteral("KT480"))));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Startup, AMissingConfigurationOffersAbortAndIgnore) {
  // Only the start folder exists here, with no Config folder and no MORVAK.INI.
  const QString app = makeDir(QStringLiteral("KT480"));
  answer = StartupAnswer::Abort;
  EXPECT_FALSE(start(app));
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].first, QStringLiteral("INI-File nicht gefunden. Programm wird beendet."));
  // After Abort the start fails, and no configuration file is created.
  EXPECT_EQ(boxes[0].second, StartupBox::AbortIgnore);
  EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("/Config/MORVAK.INI")));

  ZRFinish();
  answer = StartupAnswer::Ignore;
  EXPECT_TRUE(start(app));
  // Ignore gets the same box once more, which makes two in all, and the start then writes a
  // configuration with its defaults.
  EXPECT_EQ(boxes.size(), 2U);
  QStringList lines;
  ASSERT_TRUE(readCp1252Lines(app + QStringLiteral("/Config/MORVAK.INI"), &lines));
  EXPECT_TRUE(lines.contains(QStringLiteral("Logging=true")));
}

TEST_F(Startup, ARootWorkingFolderMeansTheProgramsFolder) {
  makeDir(QStringLiteral("bin/Config"));
  QFile(dir(QStringLiteral("bin/Config/MORVAK.INI"))).open(QIODevice::WriteOnly);
  // When the working folder is the file system root, the program file's folder bin becomes the
  // start folder and the temporary root becomes the shared root.
  ASSERT_TRUE(start(QDir::rootPath()));
  EXPECT_EQ(Env().AppPath, dir(QStringLiteral("bin")));
  EXPECT_EQ(Env().ZRSOFTPath, root.path());
  EXPECT_TRUE(boxes.empty());
}

// The shared root is the parent of the start folder, with either slash as separator: "C:\Tracer"
// keeps "C:". A folder directly below "/", or a name without any separator, is returned unchanged.
TEST(SharedRootFolder, IsTheFolderAboveTheStartFolder) {
  const struct {
    const char* app;
    const char* expected;
  } cases[] = {
      {"C:\\Geraete\\Tracer", "C:\\Geraete"},
      {"C:\\Tracer", "C:"},
      {"/opt/kt480", "/opt"},
      {"/kt480", "/kt480"},
      {"Tracer", "Tracer"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharedRootFolder(QString::fromUtf8(c.app)), QString::fromUtf8(c.expected)) << c.app;
  }
}

}  // namespace
