/*
 * Drives the day-based log file through its public calls. WriteLog queues entries, FlushLogFile
 * and a flush timer write them, CloseLogFile closes the file, and SetLogFileOptions supplies the
 * clock and the flush interval. The fixture builds a program folder with a configuration and pins
 * the clock, so each test moves time by changing m_now and reads the files back in Windows-1252.
 * Line formatting and log names are checked separately through the static helpers of TZRLogFile.
 */
#include "framelib/log_file.h"

#include "base/cp1252.h"
#include "base/text_file.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A program folder with a configuration, the log folder and a clock the test sets.
class LogFileTest : public ::testing::Test {
 protected:
  // The configuration is written before IniReset, so the store starts from this file; the snapshot
  // check later looks for its Logging line.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    Environment& env = Env();
    env.InstanceName = QStringLiteral("KT480");
    env.Parameters.clear();
    env.Logging = true;
    env.ProgramEnding = false;
    env.Configpath = m_dir.filePath(QStringLiteral("Config"));
    env.ConfigFileName = env.Configpath + QStringLiteral("/MORVAK.INI");
    env.CommonAppPath = m_dir.filePath(QStringLiteral("Common/KT480"));
    QDir().mkpath(env.Configpath);
    ASSERT_TRUE(writeCp1252LinesAtomic(
        env.ConfigFileName, {QStringLiteral("[PROGRAMM]"), QStringLiteral("Logging=ja")}));
    IniReset();
    m_now = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 7));
    // The clock reads m_now at every call, so a test moves time just by assigning to it.
    m_options.clock = [this] { return m_now; };
    SetLogFileOptions(m_options);
  }
  void TearDown() override {
    CloseLogFile();
    // Resetting the options removes the clock that captures this fixture, so later tests do not
    // run with it.
    SetLogFileOptions({});
    Env().ProgramEnding = false;
    Env().Logging = true;
    IniReset();
  }

  QString folder() const { return Env().CommonAppPath; }
  QString logPath(const QString& date) const {
    // The date part is yymmdd, so 7 March 2024 gives KT480_240307.Log.
    return folder() + QStringLiteral("/KT480_") + date + QStringLiteral(".Log");
  }
  QStringList logLines(const QString& date) const {
    QStringList lines;
    readCp1252Lines(logPath(date), &lines);
    return lines;
  }
  // The text part of the entry lines (house-keeping lines left out).
  QStringList entryTexts(const QString& date) const {
    QStringList texts;
    for (const QString& line : logLines(date)) {
      // A line is the time (12 characters), a semicolon, the source padded to 10 columns, a
      // semicolon at column 23, then the text from column 24; house-keeping lines have the source
      // LOG.
      if (line.mid(13, 10) != QStringLiteral("LOG       ")) {
        texts.append(line.mid(24));
      }
    }
    return texts;
  }

  QTemporaryDir m_dir;
  QDateTime m_now;
  LogFileOptions m_options;
};

TEST(LogLineFormat, TimeSourceAndTextInFixedColumns) {
  const QDateTime t(QDate(2024, 1, 2), QTime(9, 5, 3, 7));
  struct Case {
    QString source;
    QString text;
    QString line;
  };
  const Case cases[] = {
      {"ErrInfo", "Kein Oszilloskop", "09:05:03:007;ErrInfo   ;Kein Oszilloskop"},
      {"VeryLongSource", "x", "09:05:03:007;VeryLongSo;x"},
      {"DLG", "zwei\r\nZeilen", "09:05:03:007;DLG       ;zwei  Zeilen"},
      {"Info", QString::fromUtf8("Prüfling µs\tcafé"),
       QString::fromUtf8("09:05:03:007;Info      ;Prüfling µs caf ")},
  };
  for (const Case& c : cases) {
    // In every case the source is padded or cut to ten columns, CR and LF each become a space, the
    // tab becomes a space, and some characters are replaced one for one, so column 23 keeps the
    // separator.
    const QString line = TZRLogFile::FormatLine(t, c.source, c.text);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.at(23), QLatin1Char(';')) << line.toStdString();
  }
}

TEST(LogName, InstanceNameWithFirstParameterMadeSafe) {
  EXPECT_EQ(TZRLogFile::MakeLogName("KT480", {}), "KT480");
  // Only the first parameter counts; it is trimmed and joined to the instance name with an
  // underscore.
  EXPECT_EQ(TZRLogFile::MakeLogName("KT480", {" Linie2 ", "x"}), "KT480_Linie2");
  // Backslashes, slashes and colons become underscores, while dots stay.
  EXPECT_EQ(TZRLogFile::MakeLogName("KT480", {"..\\..\\Windows/x:y"}), "KT480_.._.._Windows_x_y");
  // Longer names are cut to 255 characters.
  EXPECT_EQ(TZRLogFile::MakeLogName("KT480", {QString(300, QLatin1Char('a'))}).size(), 255);
}

TEST_F(LogFileTest, FirstEntryCreatesLogAndSnapshotAndCloseWritesAllLines) {
  // The text is trimmed on both sides, and <BR> stays as written.
  WriteLog(QStringLiteral("ErrInfo"), QString::fromUtf8("  Überlast<BR>  "));
  const QString log = logPath(QStringLiteral("240307"));
  // The first entry of a day also copies the configuration into a dated snapshot next to the log.
  const QString snapshot = folder() + QStringLiteral("/KT480_Morvak_240307.ini");
  ASSERT_TRUE(QFile::exists(log));
  QStringList snapshotLines;
  ASSERT_TRUE(readCp1252Lines(snapshot, &snapshotLines));
  EXPECT_TRUE(snapshotLines.contains(QStringLiteral("Logging=ja")));

  // The close line takes the time of closing, five seconds later, while Create and Open took the
  // time of the first entry.
  m_now = m_now.addSecs(5);
  WriteLog(QStringLiteral("Info"), QStringLiteral("zweite"));
  CloseLogFile();

  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // The file is written in Windows-1252 with CR LF line ends.
  EXPECT_TRUE(
      bytes.contains("\xDC"
                     "berlast"));  // Windows-1252 "Ü"
  const QStringList lines = fromCp1252(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  const QStringList expected = {
      "09:05:03:007;LOG       ;Create Logfile " + log + ";",
      "09:05:03:007;LOG       ;Open Logfile " + log + ";",
      QString::fromUtf8("09:05:03:007;ErrInfo   ;Überlast<BR>"),
      "09:05:08:007;Info      ;zweite",
      "09:05:08:007;LOG       ;Closed Logfile " + log + ";",
  };
  EXPECT_EQ(lines, expected);

  // A second run on the same day appends to the same file.
  WriteLog(QStringLiteral("Info"), QStringLiteral("dritte"));
  // Reopening appends Open, the entry and Closed after the five earlier lines, eight in all, with
  // Open at index 5.
  CloseLogFile();
  const QStringList after = logLines(QStringLiteral("240307"));
  EXPECT_EQ(after.size(), 8);
  EXPECT_TRUE(after.at(5).contains(QStringLiteral("Open Logfile")));
}

TEST_F(LogFileTest, RepeatedTextIsCollapsedOnlyWhenConsecutive) {
  WriteLog("Info", "Messreihe beendet");
  // Neither the trailing blank nor the other source counts: both lines are dropped as repeats of
  // the first. After Overflow, the same text is written again.
  WriteLog("Info", "Messreihe beendet ");
  WriteLog("ErrInfo", "Messreihe beendet");
  WriteLog("Info", "Overflow");
  WriteLog("Info", "Messreihe beendet");
  FlushLogFile();
  EXPECT_EQ(entryTexts("240307"),
            QStringList({"Messreihe beendet", "Overflow", "Messreihe beendet"}));
}

TEST_F(LogFileTest, EntriesGoToTheFileOfTheirDayAcrossMidnight) {
  m_now = QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59));
  WriteLog("Info", "vor Mitternacht");
  m_now = QDateTime(QDate(2024, 3, 8), QTime(0, 0, 30));
  // The entry queued before midnight is written at 00:00:30 into the old day's file with its own
  // time stamp, and that file is closed with the flush time.
  FlushLogFile();
  WriteLog("Info", "nach Mitternacht");
  FlushLogFile();

  const QStringList day1 = logLines("240307");
  ASSERT_GE(day1.size(), 2);
  EXPECT_EQ(day1.at(day1.size() - 2), "23:59:59:000;Info      ;vor Mitternacht");
  EXPECT_TRUE(day1.last().startsWith("00:00:30:000;LOG       ;Closed Logfile "));

  const QStringList day2 = logLines("240308");
  // The new day's file holds only Create, Open and the entry, and it gets its own configuration
  // snapshot.
  ASSERT_EQ(day2.size(), 3);
  EXPECT_TRUE(day2.at(0).contains("Create Logfile " + logPath("240308")));
  EXPECT_TRUE(day2.at(1).contains("Open Logfile " + logPath("240308")));
  EXPECT_EQ(day2.at(2), "00:00:30:000;Info      ;nach Mitternacht");
  EXPECT_TRUE(QFile::exists(folder() + "/KT480_Morvak_240308.ini"));
}

TEST_F(LogFileTest, NoFilesWhenLoggingIsOffOrTheProgramIsEnding) {
  Env().Logging = false;
  WriteLog("Info", "aus");
  FlushLogFile();
  // With logging off, not even the folder is created.
  EXPECT_FALSE(QDir(folder()).exists());

  Env().Logging = true;
  // A program that is ending writes no file either.
  Env().ProgramEnding = true;
  WriteLog("Info", "Ende");
  FlushLogFile();
  CloseLogFile();
  EXPECT_FALSE(QFile::exists(logPath("240307")));
}

TEST_F(LogFileTest, FlushTimerWritesQueuedEntries) {
  m_options.flushIntervalMs = 20;
  SetLogFileOptions(m_options);
  WriteLog("Info", "vom Timer");
  // There is no explicit flush here: the 20 ms timer alone must write the entry, and QTRY
  // processes events while it waits.
  QTRY_VERIFY_WITH_TIMEOUT(entryTexts("240307").contains("vom Timer"), 2000);
}

TEST_F(LogFileTest, EntryWrittenWhileFlushingJoinsTheSameFlush) {
  WriteLog("Info", "erste");
  // The zero-delay handler runs while FlushLogFile processes events, and its entry lands in the
  // same flush, after erste.
  QTimer::singleShot(0, [] { WriteLog("Info", "aus einem Handler"); });
  FlushLogFile();
  EXPECT_EQ(entryTexts("240307"), QStringList({"erste", "aus einem Handler"}));
}

TEST_F(LogFileTest, UnusableFolderNeitherStopsNorBlocksAndLoggingResumesLater) {
  // The log folder cannot be created while a file stands in its place.
  const QString blocker = m_dir.filePath("Common");
  {
    // A plain file named Common keeps the folder Common/KT480 from being created.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  m_options.flushIntervalMs = 20;
  SetLogFileOptions(m_options);
  WriteLog("ErrInfo", "geht verloren");
  // The flush returns without a file, and the entry is dropped rather than kept for later.
  FlushLogFile();
  EXPECT_FALSE(QFile::exists(logPath("240307")));

  ASSERT_TRUE(QFile::remove(blocker));
  // Once the blocker is gone, the timer opens the log by itself, before any new entry arrives.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(logPath("240307")), 2000);
  WriteLog("ErrInfo", "wieder da");
  QTRY_VERIFY_WITH_TIMEOUT(entryTexts("240307").contains("wieder da"), 2000);
  EXPECT_FALSE(entryTexts("240307").contains("geht verloren"));
}

// The first attempt fails shortly before midnight; the log that opens after midnight is that
// day's file, with that day's snapshot.
TEST_F(LogFileTest, ALogThatOpensOnlyAfterMidnightIsTheFileOfThatDay) {
  const QString blocker = m_dir.filePath("Common");
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  m_options.flushIntervalMs = 20;
  SetLogFileOptions(m_options);
  m_now = QDateTime(QDate(2024, 3, 7), QTime(23, 59, 50));
  WriteLog("ErrInfo", "geht verloren");

  // The entry from 23:59:50 is lost; when the retry succeeds the clock already reads the next day,
  // so only the 240308 file and snapshot appear.
  m_now = QDateTime(QDate(2024, 3, 8), QTime(0, 0, 10));
  ASSERT_TRUE(QFile::remove(blocker));
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(logPath("240308")), 10000);
  WriteLog("ErrInfo", "neuer Tag");
  FlushLogFile();
  EXPECT_EQ(entryTexts("240308"), QStringList({"neuer Tag"}));
  EXPECT_TRUE(logLines("240308").at(0).startsWith("00:00:10:000;LOG       ;Create Logfile "));
  EXPECT_TRUE(QFile::exists(folder() + "/KT480_Morvak_240308.ini"));
  EXPECT_FALSE(QFile::exists(logPath("240307")));
  EXPECT_FALSE(QFile::exists(folder() + "/KT480_Morvak_240307.ini"));
}

}  // namespace
