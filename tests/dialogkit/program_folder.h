/*
 * Builds a scratch program folder in a temporary directory and points the shared Environment at
 * it, so a test's settings, language files and log all live there. The constructor fills the
 * paths, creates Config and Resource, writes the config lines in CP1252 and only then resets;
 * helpers name, write and read files there and read back the day's log.
 */
#pragma once

#include "base/text_file.h"
#include "dialogkit/dialogkit_startup.h"
#include "dialogkit/message_window.h"
#include "dialogkit/translator.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/log_file.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away program folder: Config/MORVAK.INI, Resource/ for language files and the log
// folder. The process-wide state of the dialog kit is reset on both ends.
class ProgramFolder {
 public:
  explicit ProgramFolder(const QStringList& configLines = {}) {
    Environment& env = Env();
    env.AppPath = m_dir.path();
    env.InstanceName = QStringLiteral("KT480");
    env.Parameters.clear();
    env.Logging = true;
    env.ProgramEnding = false;
    env.Configpath = path(QStringLiteral("Config"));
    env.ConfigFileName = env.Configpath + QStringLiteral("/MORVAK.INI");
    env.Resourcepath = path(QStringLiteral("Resource"));
    env.CommonAppPath = path(QStringLiteral("Common"));
    QDir().mkpath(env.Configpath);
    QDir().mkpath(env.Resourcepath);
    writeCp1252LinesAtomic(env.ConfigFileName, configLines);
    reset();
  }
  // The body runs before m_dir is destroyed, so the log file is closed before the folder is
  // removed.
  ~ProgramFolder() {
    reset();
    Env().ProgramEnding = false;
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  QString path(const QString& name) const { return m_dir.filePath(name); }
  QString languageFile(const QString& name) const {
    // For example, name 1033 gives 1033.lng in the Resource folder.
    return Env().Resourcepath + QLatin1Char('/') + name + QStringLiteral(".lng");
  }
  void writeLanguageFile(const QString& name, const QStringList& lines) const {
    writeCp1252LinesAtomic(languageFile(name), lines);
  }
  QStringList readLines(const QString& file) const {
    QStringList lines;
    readCp1252Lines(file, &lines);
    return lines;
  }
  // Log lines written so far (flushed first).
  QStringList logLines() const {
    // The log name joins the Common path, the instance name KT480 set in the constructor and
    // today's date as yyMMdd.
    FlushLogFile();
    return readLines(Env().CommonAppPath + QStringLiteral("/KT480_") +
                     QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                     QStringLiteral(".Log"));
  }

 private:
  static void reset() {
    EndDialogKit();
    CloseLogFile();
    IniReset();
  }

  QTemporaryDir m_dir;
};
