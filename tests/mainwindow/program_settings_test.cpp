/*
 * Checks that ProgramSettings replaces a stored Timerdelay or Verstelldelay below 1 ms with its
 * default and logs the replacement. Each case writes its configuration into a fresh temporary
 * folder and reads it with ReadModeAndSeries. It then closes the log so its file in the Log folder
 * can be searched.
 */
#include "mainwindow/program_settings.h"

#include "framelib/log_file.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A timer interval below 1 ms would never fire (a negative one) or fire without pause: such a
// value from the file gives the default, and the log says which key was replaced.
TEST(ProgramSettingsDelays, IntervalsBelowOneMillisecondGiveTheirDefaults) {
  const struct {
    const char* stored;
    int delay;
  } cases[] = {{"-5", 200}, {"0", 200}, {"1", 1}, {"50", 50}, {"abc", 200}};
  for (const auto& c : cases) {
    TempProgramFolder folder;
    Env().CommonAppPath = folder.path(QStringLiteral("Log"));
    folder.writeConfig({QStringLiteral("[BETRIEBSART]"),
                        QStringLiteral("Timerdelay=") + QLatin1String(c.stored),
                        QStringLiteral("Verstelldelay=") + QLatin1String(c.stored)});
    ProgramSettings settings;
    settings.ReadModeAndSeries();
    EXPECT_EQ(settings.Timerdelay, c.delay) << c.stored;
    EXPECT_EQ(settings.Verstelldelay, c.delay == 200 ? 500 : c.delay) << c.stored;

    // The log is closed before its file is read.
    CloseLogFile();
    const QStringList logs = QDir(Env().CommonAppPath).entryList({QStringLiteral("*.Log")});
    QString log;
    if (!logs.isEmpty()) {
      readCp1252File(Env().CommonAppPath + QLatin1Char('/') + logs.first(), &log);
    }
    // Only -5 and 0 count as replaced; abc also gets the defaults but is expected to leave no such
    // log line.
    const bool replaced = c.stored[0] == '-' || c.stored[0] == '0';
    EXPECT_EQ(log.contains(QStringLiteral("Timerdelay = ") + QLatin1String(c.stored) +
                           QStringLiteral(" ms ungültig, 200 ms verwendet")),
              replaced)
        << c.stored;
    EXPECT_EQ(log.contains(QStringLiteral("Verstelldelay = ") + QLatin1String(c.stored) +
                           QStringLiteral(" ms ungültig, 500 ms verwendet")),
              replaced)
        << c.stored;
  }
}

}  // namespace
